#pragma once
// The oven that the pizza, cupcake and kabab stages share: open the door, tray in, close the door, switch on,
// open again after baking. Each stage names its switch, its baked dish and that dish's hand differently.
// The oven rows play their oven sound only: no click, no advert.
#include <string_view>

#include "game/dishes/stage_frame.h"

namespace game::dishes {

template <class T>
ButtonTable<T> ovenRows(std::string_view switchName, NodeField<T> baked, NodeField<T> bakedHand) {
    using F = Fx<T>;
    return {
        {"door",
         {F::deactivate(&T::closedoor), F::activate(&T::opendoor), F::deactivate(&T::ovenhand),
          F::activate(&T::trayhand), F::enableApplicator(&T::tray), F::ovenSound(OvenSound::OpenDoor)}},
        {"opendoor",
         {F::deactivate(&T::opendoor), F::activate(&T::closedoor), F::deactivate(&T::doorhand),
          F::disableButton(&T::closedoor), F::activate(&T::powerhand), F::enableButton(&T::powerbtn),
          F::ovenSound(OvenSound::CloseDoor)}},
        {switchName,
         {F::startAnimation(&T::powerbtn), F::deactivate(&T::powerhand), F::activate(&T::light),
          F::activate(&T::timer), F::startAnimation(baked),
          F::moveAction(&T::timer, &T::timerEndPoint, 0.1f, engine::Ease::Linear),
          F::ovenSound(OvenSound::Process)}},
        {"doorbtn",
         {F::deactivate(&T::closedoor), F::activate(&T::opendoor), F::deactivate(&T::doorbtn),
          F::enableApplicator(baked), F::activate(bakedHand), F::ovenSound(OvenSound::OpenDoor)}},
    };
}

// The table of a stage: `first` rows, then `more`, in testing order.
template <class T>
ButtonTable<T> rowsOf(ButtonTable<T> first, ButtonTable<T> more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

}  // namespace game::dishes
