#include "browser/tree/DirectoryTreeNodes.h"

#include <algorithm>

struct DirectoryTreeNodes::Node {
    TreeNodeRecord record;
    Node* parent = nullptr;
    std::vector<std::unique_ptr<Node>> children;
    int number = -1;
    int level = 0;
};

namespace {

TreeItemSpec SpecOfNewNode(const NewTreeNode& node)
{
    const int image = ImageOfKind(node.record.kind);
    return TreeItemSpec{CaptionOfRecord(node.record), image,
                        node.openWhenSelected ? tree_image::kFolderOpen : image, node.record.entry,
                        node.placeholder};
}

}  // namespace

Text CaptionOfRecord(const TreeNodeRecord& record)
{
    switch (record.kind) {
        case TreeNodeKind::Folder:
            return FsNameText(record.name, nullptr, record.naming);
        case TreeNodeKind::Placeholder:
            return PlaceholderCaption();
        default:
            return Text::FromBytes(record.name);
    }
}

DirectoryTreeNodes::DirectoryTreeNodes(TreeItemControl& view) : view_(view), top_(std::make_unique<Node>()) {}

DirectoryTreeNodes::~DirectoryTreeNodes() = default;

void DirectoryTreeNodes::Renumber()
{
    order_.clear();
    stale_ = false;
    std::vector<Node*> pending;
    for (auto root = top_->children.rbegin(); root != top_->children.rend(); ++root)
        pending.push_back(root->get());
    while (!pending.empty()) {
        Node* node = pending.back();
        pending.pop_back();
        node->number = static_cast<int>(order_.size());
        node->level = node->parent->level + 1;
        order_.push_back(node);
        for (auto child = node->children.rbegin(); child != node->children.rend(); ++child)
            pending.push_back(child->get());
    }
}

DirectoryTreeNodes::Node* DirectoryTreeNodes::NodeOf(int n)
{
    if (stale_)
        Renumber();
    return n >= 0 && n < static_cast<int>(order_.size()) ? order_[static_cast<size_t>(n)] : nullptr;
}

int DirectoryTreeNodes::Count()
{
    if (stale_)
        Renumber();
    return static_cast<int>(order_.size());
}

TreeNodeKind DirectoryTreeNodes::KindOf(int n)
{
    const Node* node = NodeOf(n);
    return node ? node->record.kind : TreeNodeKind::None;
}

const std::string& DirectoryTreeNodes::NameOf(int n)
{
    const Node* node = NodeOf(n);
    return node ? node->record.name : noName_;
}

int DirectoryTreeNodes::EntryOf(int n)
{
    const Node* node = NodeOf(n);
    return node ? node->record.entry : 0;
}

Text DirectoryTreeNodes::CaptionOf(int n)
{
    const Node* node = NodeOf(n);
    return node ? CaptionOfRecord(node->record) : Text();
}

int DirectoryTreeNodes::ParentOf(int n)
{
    const Node* node = NodeOf(n);
    return node && node->parent != top_.get() ? node->parent->number : -1;
}

std::vector<int> DirectoryTreeNodes::ChildrenOf(int n)
{
    if (stale_)
        Renumber();
    const Node* node = n < 0 ? top_.get() : NodeOf(n);
    std::vector<int> children;
    if (!node)
        return children;
    children.reserve(node->children.size());
    for (const auto& child : node->children)
        children.push_back(child->number);
    return children;
}

int DirectoryTreeNodes::LevelOf(int n)
{
    const Node* node = NodeOf(n);
    return node ? node->level : 0;
}

bool DirectoryTreeNodes::FirstChildIsPlaceholder(int n)
{
    const Node* node = NodeOf(n);
    return node && !node->children.empty() &&
           node->children.front()->record.kind == TreeNodeKind::Placeholder;
}

void DirectoryTreeNodes::Append(int parent, const std::vector<NewTreeNode>& nodes)
{
    if (nodes.empty())
        return;
    Node* parentNode = NodeOf(parent);
    if (!parentNode) {
        parentNode = top_.get();
        parent = -1;
    }
    std::vector<TreeItemSpec> specs;
    specs.reserve(nodes.size());
    parentNode->children.reserve(parentNode->children.size() + nodes.size());
    for (const NewTreeNode& added : nodes) {
        auto node = std::make_unique<Node>();
        node->record = added.record;
        node->parent = parentNode;
        if (added.placeholder) {
            auto placeholder = std::make_unique<Node>();
            placeholder->record = TreeNodeRecord{TreeNodeKind::Placeholder, PlaceholderCaption().bytes(), 0};
            placeholder->parent = node.get();
            node->children.push_back(std::move(placeholder));
        }
        parentNode->children.push_back(std::move(node));
        specs.push_back(SpecOfNewNode(added));
    }
    stale_ = true;
    view_.InsertItems(parent, specs);
}

int DirectoryTreeNodes::AppendOne(int parent, const NewTreeNode& node)
{
    Append(parent, {node});
    const Node* parentNode = NodeOf(parent);  // numbers the nodes again
    return (parentNode ? parentNode : top_.get())->children.back()->number;
}

bool DirectoryTreeNodes::Remove(int n)
{
    Node* node = NodeOf(n);
    if (!node)
        return false;
    view_.DeleteItem(n);
    auto& siblings = node->parent->children;
    siblings.erase(
        std::find_if(siblings.begin(), siblings.end(),
                     [node](const std::unique_ptr<Node>& sibling) { return sibling.get() == node; }));
    stale_ = true;
    return true;
}

void DirectoryTreeNodes::RemoveChildren(int n)
{
    Node* node = NodeOf(n);
    if (!node || node->children.empty())
        return;
    view_.DeleteChildren(n);
    node->children.clear();
    stale_ = true;
}

void DirectoryTreeNodes::Clear()
{
    view_.DeleteAllItems();
    top_->children.clear();
    stale_ = true;
}

void DirectoryTreeNodes::Rename(int n, std::string name)
{
    Node* node = NodeOf(n);
    if (!node)
        return;
    node->record.name = std::move(name);
    view_.SetItemText(n, CaptionOfRecord(node->record));
}
