#include "vcl/classes.h"

#include <algorithm>

TComponent::TComponent(TComponent* AOwner) : owner_(AOwner)
{
    if (owner_) owner_->components_.push_back(this);
}

TComponent::~TComponent()
{
    DestroyComponents();
    if (owner_) {
        std::erase(owner_->components_, this);
        owner_->ComponentRemoved(this);
    }
}

void TComponent::DestroyComponents()
{
    while (!components_.empty()) delete components_.back();
}

TComponent* TComponent::FindComponent(std::string_view name) const
{
    auto it = std::ranges::find_if(components_, [&](TComponent* c) { return c->Name() == name; });
    return it == components_.end() ? nullptr : *it;
}
