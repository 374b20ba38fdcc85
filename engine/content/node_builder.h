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

    // First pass: the node, its components with their plain values, and its children. Ids go into the
    // file's id table. Null (reported) when `value` is not a node object.
    std::unique_ptr<Node> build(const Json& value, const std::string& where);

    // Second pass: every reference, list of references and binding met by build(). The JSON the values
    // came from must still be alive.
    void resolveReferences();

private:
    struct Pending {
        Component* component;
        const FieldInfo* field;
        const Json* value;
        std::string where;
    };

    std::unique_ptr<Node> buildNode(const Json& value, const std::string& where, int depth);
    void readId(Node& node, const Json& value, const std::string& where);
    void readRect(Node& node, const Json& value, const std::string& where);
    void readComponent(Node& node, const Json& value, const std::string& where);

    FileBuild& build_;
    std::vector<Pending> pending_;
};

}  // namespace engine::content_detail
