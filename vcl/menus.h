#pragma once
// The menu bar of a form and its items.

#include <string>
#include <vector>

#include "vcl/classes.h"
#include "vcl/ws.h"

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}
    ~TMenuItem() override;

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    TMenuItem* ParentItem() const { return parent_; }
    const std::vector<TMenuItem*>& Items() const { return items_; }
    void Add(TMenuItem* item);

    // Creates the native item under `parent` (a form or an item), then its items.
    void CreateHandle(ws::Handle parent);
    ws::Handle Handle() const { return handle_; }
    void Click();

    TNotifyEvent OnClick;

private:
    // The native parent went, and took this item's native item with it.
    void ForgetHandle();

    std::string caption_;
    TMenuItem* parent_ = nullptr;
    std::vector<TMenuItem*> items_;
    ws::Handle handle_ = nullptr;
};

class TMainMenu : public TComponent {
public:
    explicit TMainMenu(TComponent* AOwner);

    // The top-level menus are the items of this root item.
    TMenuItem* Items() const { return items_; }

private:
    TMenuItem* items_;
};
