#include "vcl/menus.h"

#include <algorithm>

TMenuItem::~TMenuItem()
{
    bool native_parent = parent_ && parent_->handle_;
    if (handle_ && !native_parent) ws::destroy(handle_);
    for (TMenuItem* item : items_) {
        item->parent_ = nullptr;
        item->ForgetHandle();
    }
    if (parent_) std::erase(parent_->items_, this);
}

void TMenuItem::ForgetHandle()
{
    handle_ = nullptr;
    for (TMenuItem* item : items_) item->ForgetHandle();
}

void TMenuItem::SetCaption(std::string caption)
{
    caption_ = std::move(caption);
    if (handle_) ws::set_text(handle_, caption_);
}

void TMenuItem::Add(TMenuItem* item)
{
    item->parent_ = this;
    items_.push_back(item);
    if (handle_) item->CreateHandle(handle_);
}

void TMenuItem::CreateHandle(ws::Handle parent)
{
    handle_ = ws::create_menu_item(this, parent);
    ws::set_text(handle_, caption_);
    for (TMenuItem* item : items_) item->CreateHandle(handle_);
}

void TMenuItem::Click()
{
    if (OnClick) OnClick(this);
}

TMainMenu::TMainMenu(TComponent* AOwner) : TComponent(AOwner), items_(new TMenuItem(this)) {}
