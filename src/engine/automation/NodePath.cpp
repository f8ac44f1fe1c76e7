/*
 * Translates between nodes and slash-joined paths in both directions. FindNodeByPath resolves a
 * path, PathOfNode writes the full chain of names, and ShortPathOfNode tries shortened chains
 * against FindNodeByPath until one leads back to the node.
 */
#include "engine/automation/NodePath.h"

#include <bit>
#include <vector>

#include "engine/Node.h"

namespace engine {

Node* FindNodeByPath(Node& root, std::string_view path) {
    Node* current = &root;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Empty names are skipped, so "/a//b/" resolves like "a/b".
        if (name.empty()) continue;
        current = current->FindDescendant(name);
        if (!current) return nullptr;
    }
    // A path without any name never leaves root and gives null, not root.
    return current == &root ? nullptr : current;
}

std::string PathOfNode(const Node& node, const Node& root) {
    std::vector<const Node*> chain;
    const Node* n = &node;
    for (; n && n != &root; n = n->Parent()) chain.push_back(n);
    // The climb ended at null instead of root, so the node lies outside it.
    if (n != &root) return {};
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->Name();
    }
    return path;
}

std::string ShortPathOfNode(Node& root, const Node& from, const Node& node) {
    if (&node == &from) return from.Name();
    std::vector<const Node*> between;  // strictly between from and node, nearest first
    const Node* n = node.Parent();
    for (; n && n != &from; n = n->Parent()) between.push_back(n);
    if (n != &from) return {};
    auto build = [&](auto keep) {
        std::string path = from.Name();
        // The list is nearest first, so it is walked backwards to write the outermost name first.
        for (size_t i = between.size(); i-- > 0;) {
            if (keep(i)) path += '/' + between[i]->Name();
        }
        return path + '/' + node.Name();
    };
    // Panels are shallow; beyond this the full chain is the answer anyway.
    constexpr size_t kMaxSearched = 12;
    if (between.size() <= kMaxSearched) {
        const unsigned all = 1u << between.size();
        // Tries fewer names first, so the first hit is the shortest in names. For A/B/C/D the
        // order is A/D, A/C/D, A/B/D, A/B/C/D; bit 0 stands for C, the nearest ancestor.
        for (int kept = 0; kept <= static_cast<int>(between.size()); ++kept) {
            for (unsigned mask = 0; mask < all; ++mask) {
                if (std::popcount(mask) != kept) continue;
                const std::string path = build([mask](size_t i) { return (mask >> i) & 1u; });
                if (FindNodeByPath(root, path) == &node) return path;
            }
        }
    }
    return build([](size_t) { return true; });
}

}  // namespace engine
