#include "vcl/classes.h"

#include <algorithm>

TComponent::TComponent(TComponent* AOwner) : owner_(AOwner)
{
    if (owner_) owner_->components_.push_back(this);
}

TComponent::~TComponent()
{
    while (!free_notifies_.empty()) {
        TComponent* other = free_notifies_.back();
        free_notifies_.pop_back();
        std::erase(other->free_notifies_, this);
        other->Notification(this, opRemove);
    }
    DestroyComponents();
    if (owner_) {
        std::erase(owner_->components_, this);
        owner_->Notification(this, opRemove);
    }
}

void TComponent::FreeNotification(TComponent* component)
{
    if (!component || component == this || std::ranges::find(free_notifies_, component) != free_notifies_.end()) return;
    free_notifies_.push_back(component);
    component->free_notifies_.push_back(this);
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation)
{
    if (Operation == opRemove) std::erase(free_notifies_, AComponent);
    for (TComponent* component : components_) component->Notification(AComponent, Operation);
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
