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

    // Creates the native item in the form's menu bar, or under `parent`,
    // then its items.
    void CreateHandle(ws::Form form);
    void CreateHandle(ws::MenuItem parent);
    ws::MenuItem Handle() const { return handle_; }
    void Click();

    TNotifyEvent OnClick;

private:
    // Gives the new native item its caption and creates its items.
    void Replay();

    std::string caption_;
    TMenuItem* parent_ = nullptr;
    std::vector<TMenuItem*> items_;
    ws::MenuItem handle_;
};

class TMainMenu : public TComponent {
public:
    explicit TMainMenu(TComponent* AOwner);

    // The top-level menus are the items of this root item.
    TMenuItem* Items() const { return items_; }

private:
    TMenuItem* items_;
};
