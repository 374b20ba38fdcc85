# The installed game, checked where a user would have it: an install tree in a scratch folder holds the
# executable, the content with its generated sounds, the menu entry, the icons and the metainfo, and the game
# runs headless from there with no --content, reading its own installed content.
#
#   cmake -DMODE=install -DBUILD_DIR=<build> -DSOURCE_DIR=<src> -DWORK=<scratch> -P installed_game.cmake
#       cmake --install into <scratch>, then the tree is moved (an install is relocatable) and checked.
#   cmake -DMODE=deb -DBUILD_DIR=<build> -DSOURCE_DIR=<src> -DWORK=<scratch> -P installed_game.cmake
#       CPack makes the Debian package of <build>, which is checked (dpkg-deb), unpacked (dpkg -x) and run.
#   cmake -DMODE=deb -DDEB=<file.deb> -DSOURCE_DIR=<src> -DWORK=<scratch> -P installed_game.cmake
#       the same for a package already made (scripts/package).
# The checked tree is left in <scratch>/root for the validators that run after this.
cmake_minimum_required(VERSION 3.25)

foreach(var MODE SOURCE_DIR WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "installed_game.cmake needs -D${var}=...")
  endif()
endforeach()

set(app_id org.example.cookingcalendar)
set(icon_sizes 48 64 128 256 512)
set(frames 20)
if(NOT DEFINED CPACK)
  set(CPACK cpack)
endif()

function(fail text)
  message(SEND_ERROR "${text}")
endfunction()

function(run_checked)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    string(REPLACE ";" " " shown "${ARGN}")
    message(FATAL_ERROR "${shown} failed (${rc}):\n${out}${err}")
  endif()
  set(output "${out}" PARENT_SCOPE)
endfunction()

# The PNG's size from its IHDR chunk (bytes 16 to 23: width and height, big-endian).
function(png_size file out)
  file(READ ${file} header LIMIT 24 HEX)
  string(SUBSTRING "${header}" 0 16 signature)
  if(NOT signature STREQUAL "89504e470d0a1a0a")
    set(${out} "not a PNG" PARENT_SCOPE)
    return()
  endif()
  string(SUBSTRING "${header}" 32 8 w)
  string(SUBSTRING "${header}" 40 8 h)
  math(EXPR w "0x${w}")
  math(EXPR h "0x${h}")
  set(${out} "${w}x${h}" PARENT_SCOPE)
endfunction()

# What every install tree under <root>/usr must hold, and nothing of the developer's programs.
function(check_tree root)
  set(usr ${root}/usr)
  file(GLOB programs LIST_DIRECTORIES true ${usr}/bin/* ${usr}/games/*)
  list(LENGTH programs count)
  if(NOT count EQUAL 1)
    fail("the install should hold one program, the game; it holds: ${programs}")
  endif()
  file(GLOB_RECURSE everything RELATIVE ${root} ${root}/*)
  foreach(path IN LISTS everything)
    if(path MATCHES "(_tests|_bench|bench|autoplay|content-check|soundgen|svgpng)$|walkthroughs/|recipes\\.json$")
      fail("the install holds a developer's file: ${path}")
    endif()
  endforeach()

  set(content ${usr}/share/cooking-calendar)
  foreach(file scene.json screens/main_menu.json)
    if(NOT EXISTS ${content}/${file})
      fail("the content is not installed: ${content}/${file} is missing")
    endif()
  endforeach()
  # Every sound of the recipes, made at build time, is installed beside the content; no stale one.
  file(READ ${SOURCE_DIR}/content/sound/recipes.json recipes)
  string(JSON wanted LENGTH "${recipes}" sounds)
  file(GLOB sounds ${content}/sound/*.wav)
  list(LENGTH sounds installed)
  if(NOT installed EQUAL wanted)
    fail("${installed} sounds are installed in ${content}/sound, the recipes make ${wanted}")
  endif()

  foreach(file applications/${app_id}.desktop metainfo/${app_id}.metainfo.xml
               icons/hicolor/scalable/apps/${app_id}.svg man/man6/cooking-calendar.6.gz
               doc/cooking-calendar/copyright doc/cooking-calendar/changelog.gz)
    if(NOT EXISTS ${usr}/share/${file})
      fail("${usr}/share/${file} is not installed")
    endif()
  endforeach()
  foreach(size IN LISTS icon_sizes)
    set(png ${usr}/share/icons/hicolor/${size}x${size}/apps/${app_id}.png)
    if(NOT EXISTS ${png})
      fail("the ${size} px icon is not installed (${png})")
    else()
      png_size(${png} drawn)
      if(NOT drawn STREQUAL "${size}x${size}")
        fail("${png} is ${drawn}, not ${size}x${size}")
      endif()
    endif()
  endforeach()
endfunction()

# Runs the installed game headless for a few frames from an empty working folder and checks from its report
# that it read `expected_content` and showed `expected_screen` first, with no warning or error.
function(run_game root expected_content expected_screen)
  file(GLOB game ${root}/usr/bin/cooking-calendar ${root}/usr/games/cooking-calendar)
  if(NOT game)
    message(FATAL_ERROR "no cooking-calendar program under ${root}/usr")
  endif()
  set(run ${WORK}/run)
  file(REMOVE_RECURSE ${run})
  file(MAKE_DIRECTORY ${run}/cwd)
  execute_process(
    COMMAND ${game} --headless --frames ${frames} --data-dir ${run}/data --report ${run}/report.json ${ARGN}
    WORKING_DIRECTORY ${run}/cwd
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the installed game exited with ${rc}:\n${out}${err}")
  endif()
  file(READ ${run}/report.json report)
  string(JSON ran GET "${report}" frames)
  string(JSON first GET "${report}" screens 0)
  if(NOT ran EQUAL frames OR NOT first STREQUAL expected_screen)
    fail("the installed game ran ${ran} frames on ${first}; expected ${frames} on ${expected_screen}")
  endif()
  file(REAL_PATH ${expected_content} expected_content)
  set(read_from "")
  string(JSON lines LENGTH "${report}" log)
  math(EXPR last "${lines} - 1")
  foreach(i RANGE ${last})
    string(JSON level GET "${report}" log ${i} level)
    string(JSON text GET "${report}" log ${i} text)
    if(text MATCHES "^cooking-calendar: content from (.*)$")
      set(read_from ${CMAKE_MATCH_1})
    elseif(NOT level STREQUAL "info")
      fail("the installed game logged a ${level}: ${text}")
    endif()
  endforeach()
  if(NOT read_from STREQUAL expected_content)
    fail("the installed game read its content from '${read_from}', not from '${expected_content}'")
  endif()
  list(JOIN ARGN " " options)
  message(STATUS "${game} ${options}: ${ran} frames on ${first}, content from ${read_from}")
endfunction()

set(root ${WORK}/root)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

if(MODE STREQUAL "install")
  run_checked(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK}/installed/usr)
  file(RENAME ${WORK}/installed ${root})
elseif(MODE STREQUAL "deb")
  if(NOT DEFINED DEB)
    # gzip, not the package's xz: the same files, made several times faster for a test.
    run_checked(${CPACK} --config ${BUILD_DIR}/CPackConfig.cmake -G DEB -B ${WORK}/deb
                -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip)
    file(GLOB DEB ${WORK}/deb/*.deb)
  endif()
  if(NOT EXISTS "${DEB}")
    message(FATAL_ERROR "no Debian package to check ('${DEB}')")
  endif()
  # Its files: the game is the only program; a test or benchmark program would be a second one.
  run_checked(dpkg-deb -c ${DEB})
  string(REGEX MATCHALL "[^\n]+" entries "${output}")
  set(programs "")
  foreach(entry IN LISTS entries)
    if(entry MATCHES "^-[^ ]*x.* \\./(.*)$")
      list(APPEND programs ${CMAKE_MATCH_1})
    endif()
  endforeach()
  if(NOT programs MATCHES "^usr/(bin|games)/cooking-calendar$")
    fail("the package's only program should be the game; it holds: ${programs}")
  endif()
  # Its dependencies come from the libraries the game links; the fonts, SDL_mixer, SDL_image and SDL_ttf
  # (opened at run time) are named by hand.
  run_checked(dpkg-deb -f ${DEB} Depends)
  foreach(dependency fonts-dejavu-core libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0
                     libbox2d libsqlite3-0 libstdc\\+\\+6)
    if(NOT output MATCHES "(^|, )${dependency}[^,]*(,|$)")
      fail("the package does not depend on ${dependency}: ${output}")
    endif()
  endforeach()
  run_checked(dpkg -x ${DEB} ${root})
else()
  message(FATAL_ERROR "MODE is install or deb, not '${MODE}'")
endif()

check_tree(${root})
run_game(${root} ${root}/usr/share/cooking-calendar MainMenu)
# --content still chooses another folder: the engine's demo kitchen.
run_game(${root} ${SOURCE_DIR}/demo DemoKitchen --content ${SOURCE_DIR}/demo)
