#pragma once
// The root of the class library: objects, components and their ownership,
// and the event types.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TObject {
public:
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char32_t& Key)>;

enum TOperation { opInsert, opRemove };

// A component frees what it owns, last created first, when it is freed.
// Whoever holds a pointer to a component is told when it goes
// (Notification with opRemove): its owner and everything the owner owns,
// and the components that asked with FreeNotification.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return owner_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::vector<TComponent*>& Components() const { return components_; }
    TComponent* FindComponent(std::string_view name) const;
    // This component hears of `component`'s freeing, wherever it is owned.
    void FreeNotification(TComponent* component);

    // While a form description sets its properties, Loading is true;
    // Loaded ends it once all are set.
    bool Loading() const { return loading_; }
    void BeginLoading() { loading_ = true; }
    virtual void Loaded() { loading_ = false; }

protected:
    void DestroyComponents();
    // `AComponent` is being freed (opRemove): drop every pointer to it. An
    // override calls this one, which tells the components this one owns.
    virtual void Notification(TComponent* AComponent, TOperation Operation);

private:
    TComponent* owner_;
    std::string name_;
    bool loading_ = false;
    std::vector<TComponent*> components_;
    std::vector<TComponent*> free_notifies_;  // both ways: who hears of whom
};
