#pragma once
// Inside the content module only: building a node tree from JSON in two passes.
#include <memory>
#include <string>
#include <vector>

#include "engine/content/file_build.h"
#include "engine/core/node.h"

namespace engine::content_detail {

class NodeBuilder {
public:
    explicit NodeBuilder(FileBuild& build) : build_(build) {}

    // First pass: the node, its components with their plain values, and its children; an include node is a
    // copy of the included root with the node's keys over it. Ids go into the file's id table. Null
    // (reported) when `value` is not a node object or its include cannot be had.
    std::unique_ptr<Node> build(const Json& value, const std::string& where);
    // The same into `into`, an empty node made earlier (a template built on first use), for a `value` that
    // is no include. False (reported) when `value` is not a node object.
    bool buildInto(Node& into, const Json& value, const std::string& where);

    // Second pass: the includes' patches, then every reference, list of references and binding met by
    // build(). The JSON the values came from must still be alive.
    void resolveReferences();

private:
    struct Pending {
        Component* component;
        const FieldInfo* field;
        const Json* value;
        std::string where;
    };

    struct PendingPatches {
        Ref<Node> root;  // the include's copy
        const Json* patches;
        std::string where;
    };

    std::unique_ptr<Node> buildNode(const Json& value, const std::string& where, int depth);
    // A node's keys but its include, onto `node`.
    void fill(Node& node, const Json& value, const std::string& where, int depth, bool include);
    std::unique_ptr<Node> copyInclude(const Json& value, const std::string& where);
    void readId(Node& node, const Json& value, const std::string& where);
    void readRect(Node& node, const Json& value, const std::string& where);
    void readComponent(Node& node, const Json& value, const std::string& where);

    FileBuild& build_;
    std::vector<Pending> pending_;
    std::vector<PendingPatches> patches_;
};

}  // namespace engine::content_detail
