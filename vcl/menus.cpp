#include "vcl/menus.h"

#include <algorithm>

// The native item goes with this one, whether or not its menu goes too: an
// item left behind would still be shown, and choosing it would reach this
// freed object. Its subitems' native items go with it.
TMenuItem::~TMenuItem()
{
    if (handle_) ws::destroy(handle_);
    for (TMenuItem* item : items_) {
        item->parent_ = nullptr;
        item->ForgetHandle();
    }
    if (parent_) std::erase(parent_->items_, this);
}

void TMenuItem::ForgetHandle()
{
    handle_ = {};
    for (TMenuItem* item : items_) item->ForgetHandle();
}

void TMenuItem::SetCaption(std::string caption)
{
    if (caption == caption_) return;
    caption_ = std::move(caption);
    if (handle_) ws::set_text(handle_, caption_);
}

void TMenuItem::Add(TMenuItem* item)
{
    item->parent_ = this;
    items_.push_back(item);
    if (handle_) item->CreateHandle(handle_);
}

void TMenuItem::CreateHandle(ws::Form form)
{
    handle_ = ws::create_menu_item(this, form);
    Replay();
}

void TMenuItem::CreateHandle(ws::MenuItem parent)
{
    handle_ = ws::create_menu_item(this, parent);
    Replay();
}

void TMenuItem::Replay()
{
    ws::set_text(handle_, caption_);
    for (TMenuItem* item : items_) item->CreateHandle(handle_);
}

void TMenuItem::Click()
{
    if (OnClick) OnClick(this);
}

TMainMenu::TMainMenu(TComponent* AOwner) : TComponent(AOwner), items_(new TMenuItem(this)) {}
