#include "engine/automation/NodePath.h"

#include <vector>

#include "engine/Node.h"

namespace engine {

Node* FindNodeByPath(Node& root, std::string_view path) {
    Node* current = &root;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (name.empty()) continue;
        current = current->FindDescendant(name);
        if (!current) return nullptr;
    }
    return current == &root ? nullptr : current;
}

std::string PathOfNode(const Node& node, const Node& root) {
    std::vector<const Node*> chain;
    const Node* n = &node;
    for (; n && n != &root; n = n->Parent()) chain.push_back(n);
    if (n != &root) return {};
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->Name();
    }
    return path;
}

}  // namespace engine
