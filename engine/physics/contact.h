#pragma once
// Components that want to hear when their node's collider starts touching another implement this.
namespace engine {

class Node;

class ContactHandler {
public:
    virtual ~ContactHandler() = default;
    // Called once per overlap start, on each side, with the other side's node.
    virtual void onContactStart(Node& other) = 0;
};

}  // namespace engine
