#include "vcl/menus.h"

#include <algorithm>

// As in the VCL, an item frees its subitems, whoever owns them: no item is
// left holding a native item that is gone, or one still shown that would
// reach a freed object when chosen. The native item goes with this one.
TMenuItem::~TMenuItem()
{
    while (!items_.empty()) delete items_.back();
    if (handle_) ws::destroy(handle_);
    if (parent_) std::erase(parent_->items_, this);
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
