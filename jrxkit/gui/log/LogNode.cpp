/*
 * Builds the entry tree; children are held by pointer, so the address AddChild returns stays valid
 * while the parent lives, however many siblings follow.
 */
#include "jrxkit/gui/log/LogNode.h"

CLogNode::CLogNode(const char* nodeName, CLogType* nodeType) : type(nodeType), name(nodeName) {}

CLogNode::~CLogNode() = default;

CLogNode* CLogNode::AddChild(const char* childName, CLogType* childType)
{
    auto child = std::make_unique<CLogNode>(childName, childType);
    child->parent = this;
    children.push_back(std::move(child));
    return children.back().get();
}

CLogNode* CLogNode::GetChild(int index) const
{
    return index >= 0 && index < GetChildCount() ? children[size_t(index)].get() : nullptr;
}
