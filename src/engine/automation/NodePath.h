#pragma once
#include <string>
#include <string_view>

namespace engine {

class Node;

// The node an automation PATH names: names joined by '/', each searched depth-first
// anywhere below the node found for the previous one (the first below root), taking the
// first active match, so layer containers and groups in between do not matter.
// Null when a name has no active match.
Node* FindNodeByPath(Node& root, std::string_view path);

// The names from below root down to node, joined by '/'; empty for root itself or a
// node outside root.
std::string PathOfNode(const Node& node, const Node& root);

// The shortest PATH from root that FindNodeByPath resolves to node, starting with the name
// of the ancestor `from` (a panel) and ending with node's own name, keeping only the names
// in between that are needed. Falls back to every name from `from` down when even that
// does not single node out (an earlier active namesake); empty when node is not below from.
std::string ShortPathOfNode(Node& root, const Node& from, const Node& node);

}  // namespace engine
