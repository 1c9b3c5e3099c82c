#include "vcl/dfm.h"

#include <algorithm>
#include <climits>
#include <span>

#include "vcl/forms.h"
#include "vcl/grids.h"
#include "vcl/stdctrls.h"

namespace {

class Reader;
using Setter = void (*)(Reader&, TComponent&, const DfmProperty&);

struct PropertyEntry {
    std::string_view name;
    Setter set;
};

template <class E>
struct EnumName {
    std::string_view name;
    E value;
};

class Reader {
public:
    Reader(TForm& form) : form_(form), published_(form.Published()) {}

    void Read(std::string_view description)
    {
        DfmObject root = ParseDfm(description, published_.class_name);
        if (root.class_name != published_.class_name)
            Fail(root.line, "class '" + root.class_name + "' is not " + std::string(published_.class_name));
        form_.BeginLoading();
        form_.SetName(root.name);
        for (const auto& property : root.properties) SetProperty(form_, root.class_name, property);
        for (const auto& child : root.children) Create(child, nullptr);
        for (auto& fixup : fixups_) fixup();
        for (TComponent* component : created_) component->Loaded();
        form_.Loaded();
    }

    [[noreturn]] void Fail(int line, const std::string& what) const
    {
        throw FormError(std::string(published_.class_name) + ", line " + std::to_string(line) + ": " + what);
    }

    int Int(const DfmProperty& p) const
    {
        if (p.value.type != DfmValue::Type::Integer) Fail(p.line, "property " + p.name + " needs a number");
        if (p.value.integer < INT_MIN || p.value.integer > INT_MAX) Fail(p.line, "property " + p.name + " is out of range");
        return static_cast<int>(p.value.integer);
    }

    const std::string& String(const DfmProperty& p) const
    {
        if (p.value.type != DfmValue::Type::String) Fail(p.line, "property " + p.name + " needs a string");
        return p.value.text;
    }

    const std::vector<std::string>& Strings(const DfmProperty& p) const
    {
        if (p.value.type != DfmValue::Type::List) Fail(p.line, "property " + p.name + " needs a list of strings");
        return p.value.items;
    }

    template <class E, std::size_t N>
    E Enum(const DfmProperty& p, const EnumName<E> (&names)[N]) const
    {
        if (p.value.type != DfmValue::Type::Ident) Fail(p.line, "property " + p.name + " needs a name");
        return Lookup(p, p.value.text, names);
    }

    template <class E, std::size_t N>
    std::vector<E> Set(const DfmProperty& p, const EnumName<E> (&names)[N]) const
    {
        if (p.value.type != DfmValue::Type::Set) Fail(p.line, "property " + p.name + " needs a set");
        std::vector<E> values;
        for (const auto& item : p.value.items) values.push_back(Lookup(p, item, names));
        return values;
    }

    bool Bool(const DfmProperty& p) const
    {
        static constexpr EnumName<bool> names[] = {{"False", false}, {"True", true}};
        return Enum(p, names);
    }

    // Integers, or the names of the system colours.
    TColor Color(const DfmProperty& p) const
    {
        static constexpr EnumName<TColor> names[] = {{"clBtnFace", clBtnFace}, {"clWindowText", clWindowText}};
        if (p.value.type == DfmValue::Type::Integer) return static_cast<TColor>(p.value.integer);
        return Enum(p, names);
    }

    int Charset(const DfmProperty& p) const
    {
        static constexpr EnumName<int> names[] = {{"DEFAULT_CHARSET", DEFAULT_CHARSET}, {"SHIFTJIS_CHARSET", SHIFTJIS_CHARSET}};
        if (p.value.type == DfmValue::Type::Integer) return Int(p);
        return Enum(p, names);
    }

    const PublishedMethod& Method(const DfmProperty& p) const
    {
        if (p.value.type != DfmValue::Type::Ident) Fail(p.line, "event " + p.name + " needs a method name");
        auto it = std::ranges::find(published_.methods, p.value.text, &PublishedMethod::name);
        if (it == published_.methods.end()) Fail(p.line, "unknown method '" + p.value.text + "'");
        return *it;
    }

    TNotifyEvent NotifyEvent(const DfmProperty& p) const
    {
        const auto& method = Method(p);
        if (!method.notify) Fail(p.line, "method '" + p.value.text + "' does not fit " + p.name);
        return method.notify;
    }

    TKeyPressEvent KeyPressEvent(const DfmProperty& p) const
    {
        const auto& method = Method(p);
        if (!method.key_press) Fail(p.line, "method '" + p.value.text + "' does not fit " + p.name);
        return method.key_press;
    }

    // A reference to another component of the form, resolved once all exist.
    template <class T>
    void Reference(const DfmProperty& p, std::function<void(T*)> assign)
    {
        if (p.value.type != DfmValue::Type::Ident) Fail(p.line, "property " + p.name + " needs a component name");
        fixups_.push_back([this, p, assign] {
            auto* target = dynamic_cast<T*>(form_.FindComponent(p.value.text));
            if (!target) Fail(p.line, "unknown component '" + p.value.text + "' in " + p.name);
            assign(target);
        });
    }

private:
    template <class E, std::size_t N>
    E Lookup(const DfmProperty& p, const std::string& name, const EnumName<E> (&names)[N]) const
    {
        for (const auto& entry : names)
            if (entry.name == name) return entry.value;
        Fail(p.line, "unknown value '" + name + "' of " + p.name);
    }

    void SetProperty(TComponent& component, const std::string& class_name, const DfmProperty& property);
    void Create(const DfmObject& object, TMenuItem* parent_item);

    TForm& form_;
    PublishedTable published_;
    std::vector<std::function<void()>> fixups_;
    std::vector<TComponent*> created_;
};

// --- property tables --------------------------------------------------------

template <class T>
T& As(TComponent& c) { return static_cast<T&>(c); }

void SetFontField(TControl& control, auto change)
{
    TFont font = control.Font();
    change(font);
    control.SetFont(font);
}

const PropertyEntry kControlProperties[] = {
    {"Left", [](Reader& r, TComponent& c, const DfmProperty& p) { As<TControl>(c).SetLeft(r.Int(p)); }},
    {"Top", [](Reader& r, TComponent& c, const DfmProperty& p) { As<TControl>(c).SetTop(r.Int(p)); }},
    {"Width", [](Reader& r, TComponent& c, const DfmProperty& p) { As<TControl>(c).SetWidth(r.Int(p)); }},
    {"Height", [](Reader& r, TComponent& c, const DfmProperty& p) { As<TControl>(c).SetHeight(r.Int(p)); }},
    {"Visible", [](Reader& r, TComponent& c, const DfmProperty& p) { As<TControl>(c).SetVisible(r.Bool(p)); }},
    {"Enabled", [](Reader& r, TComponent& c, const DfmProperty& p) { As<TControl>(c).SetEnabled(r.Bool(p)); }},
    {"ParentFont", [](Reader& r, TComponent& c, const DfmProperty& p) { As<TControl>(c).SetParentFont(r.Bool(p)); }},
    {"Font.Name", [](Reader& r, TComponent& c, const DfmProperty& p) {
         SetFontField(As<TControl>(c), [&](TFont& f) { f.Name = r.String(p); });
     }},
    {"Font.Height", [](Reader& r, TComponent& c, const DfmProperty& p) {
         SetFontField(As<TControl>(c), [&](TFont& f) { f.Height = r.Int(p); });
     }},
    {"Font.Charset", [](Reader& r, TComponent& c, const DfmProperty& p) {
         SetFontField(As<TControl>(c), [&](TFont& f) { f.Charset = r.Charset(p); });
     }},
    {"Font.Color", [](Reader& r, TComponent& c, const DfmProperty& p) {
         SetFontField(As<TControl>(c), [&](TFont& f) { f.Color = r.Color(p); });
     }},
    {"Font.Style", [](Reader& r, TComponent& c, const DfmProperty& p) {
         enum Style { fsBold };
         static constexpr EnumName<Style> names[] = {{"fsBold", fsBold}};
         SetFontField(As<TControl>(c), [&](TFont& f) { f.Bold = r.Set(p, names).size() > 0; });
     }},
};

const PropertyEntry kWinControlProperties[] = {
    {"TabOrder", [](Reader& r, TComponent& c, const DfmProperty& p) { As<TControl>(c).SetTabOrder(r.Int(p)); }},
    {"OnKeyPress", [](Reader& r, TComponent& c, const DfmProperty& p) { As<TControl>(c).OnKeyPress = r.KeyPressEvent(p); }},
};

const PropertyEntry kFormProperties[] = {
    {"Caption", [](Reader& r, TComponent& c, const DfmProperty& p) { As<TForm>(c).SetCaption(r.String(p)); }},
    {"Color", [](Reader& r, TComponent& c, const DfmProperty& p) { As<TForm>(c).SetColor(r.Color(p)); }},
    {"HorzScrollBar.Visible", [](Reader& r, TComponent& c, const DfmProperty& p) {
         As<TForm>(c).SetHorzScrollBarVisible(r.Bool(p));
     }},
    {"VertScrollBar.Visible", [](Reader& r, TComponent& c, const DfmProperty& p) {
         As<TForm>(c).SetVertScrollBarVisible(r.Bool(p));
     }},
    {"Position", [](Reader& r, TComponent& c, const DfmProperty& p) {
         static constexpr EnumName<TPosition> names[] = {
             {"poDesigned", poDesigned}, {"poDefault", poDefault}, {"poDefaultPosOnly", poDefaultPosOnly},
             {"poDefaultSizeOnly", poDefaultSizeOnly}, {"poScreenCenter", poScreenCenter},
             {"poDesktopCenter", poDesktopCenter}};
         As<TForm>(c).SetPosition(r.Enum(p, names));
     }},
    {"BorderStyle", [](Reader& r, TComponent& c, const DfmProperty& p) {
         static constexpr EnumName<TFormBorderStyle> names[] = {
             {"bsNone", bsNone}, {"bsSingle", bsSingle}, {"bsSizeable", bsSizeable},
             {"bsDialog", bsDialog}, {"bsToolWindow", bsToolWindow}, {"bsSizeToolWin", bsSizeToolWin}};
         As<TForm>(c).SetBorderStyle(r.Enum(p, names));
     }},
    {"Menu", [](Reader& r, TComponent& c, const DfmProperty& p) {
         r.Reference<TMainMenu>(p, [&form = As<TForm>(c)](TMainMenu* menu) { form.SetMenu(menu); });
     }},
    {"OnShow", [](Reader& r, TComponent& c, const DfmProperty& p) { As<TForm>(c).OnShow = r.NotifyEvent(p); }},
    // Every size in a description is at 96 pixels per inch; these two only
    // record the designer's screen.
    {"PixelsPerInch", [](Reader& r, TComponent&, const DfmProperty& p) {
         if (r.Int(p) != 96) r.Fail(p.line, "PixelsPerInch other than 96");
     }},
    {"TextHeight", [](Reader& r, TComponent&, const DfmProperty& p) { r.Int(p); }},
};

const PropertyEntry kLabelProperties[] = {
    {"Caption", [](Reader& r, TComponent& c, const DfmProperty& p) { As<TLabel>(c).SetCaption(r.String(p)); }},
    {"AutoSize", [](Reader& r, TComponent& c, const DfmProperty& p) { As<TLabel>(c).SetAutoSize(r.Bool(p)); }},
    {"FocusControl", [](Reader& r, TComponent& c, const DfmProperty& p) {
         r.Reference<TControl>(p, [&label = As<TLabel>(c)](TControl* control) { label.SetFocusControl(control); });
     }},
};

const PropertyEntry kEditProperties[] = {
    {"Text", [](Reader& r, TComponent& c, const DfmProperty& p) { As<TEdit>(c).SetText(r.String(p)); }},
};

const PropertyEntry kComboBoxProperties[] = {
    {"Text", [](Reader& r, TComponent& c, const DfmProperty& p) { As<TComboBox>(c).SetText(r.String(p)); }},
    {"ItemIndex", [](Reader& r, TComponent& c, const DfmProperty& p) { As<TComboBox>(c).SetItemIndex(r.Int(p)); }},
    {"ItemHeight", [](Reader& r, TComponent& c, const DfmProperty& p) { As<TComboBox>(c).SetItemHeight(r.Int(p)); }},
    {"Items.Strings", [](Reader& r, TComponent& c, const DfmProperty& p) { As<TComboBox>(c).SetItems(r.Strings(p)); }},
    {"AutoComplete", [](Reader& r, TComponent& c, const DfmProperty& p) { As<TComboBox>(c).SetAutoComplete(r.Bool(p)); }},
    {"Style", [](Reader& r, TComponent&, const DfmProperty& p) {
         static constexpr EnumName<TComboBoxStyle> names[] = {{"csDropDown", csDropDown}};
         r.Enum(p, names);
     }},
    {"OnChange", [](Reader& r, TComponent& c, const DfmProperty& p) { As<TComboBox>(c).OnChange = r.NotifyEvent(p); }},
};

const PropertyEntry kButtonProperties[] = {
    {"Caption", [](Reader& r, TComponent& c, const DfmProperty& p) { As<TButton>(c).SetCaption(r.String(p)); }},
    {"Default", [](Reader& r, TComponent& c, const DfmProperty& p) { As<TButton>(c).SetDefault(r.Bool(p)); }},
    {"Cancel", [](Reader& r, TComponent& c, const DfmProperty& p) { As<TButton>(c).SetCancel(r.Bool(p)); }},
    {"ModalResult", [](Reader& r, TComponent& c, const DfmProperty& p) { As<TButton>(c).SetModalResult(r.Int(p)); }},
    {"OnClick", [](Reader& r, TComponent& c, const DfmProperty& p) { As<TButton>(c).OnClick = r.NotifyEvent(p); }},
};

const PropertyEntry kStringGridProperties[] = {
    {"ColCount", [](Reader& r, TComponent& c, const DfmProperty& p) { As<TStringGrid>(c).SetColCount(r.Int(p)); }},
    {"RowCount", [](Reader& r, TComponent& c, const DfmProperty& p) { As<TStringGrid>(c).SetRowCount(r.Int(p)); }},
    {"FixedCols", [](Reader& r, TComponent& c, const DfmProperty& p) { As<TStringGrid>(c).SetFixedCols(r.Int(p)); }},
    {"FixedRows", [](Reader& r, TComponent& c, const DfmProperty& p) { As<TStringGrid>(c).SetFixedRows(r.Int(p)); }},
    {"DefaultRowHeight", [](Reader& r, TComponent& c, const DfmProperty& p) {
         As<TStringGrid>(c).SetDefaultRowHeight(r.Int(p));
     }},
    {"Options", [](Reader& r, TComponent& c, const DfmProperty& p) {
         static constexpr EnumName<TGridOption> names[] = {
             {"goFixedVertLine", goFixedVertLine}, {"goFixedHorzLine", goFixedHorzLine}, {"goVertLine", goVertLine},
             {"goHorzLine", goHorzLine}, {"goRangeSelect", goRangeSelect}, {"goDrawFocusSelected", goDrawFocusSelected},
             {"goRowSizing", goRowSizing}, {"goColSizing", goColSizing}, {"goRowMoving", goRowMoving},
             {"goColMoving", goColMoving}, {"goEditing", goEditing}, {"goTabs", goTabs}, {"goRowSelect", goRowSelect},
             {"goAlwaysShowEditor", goAlwaysShowEditor}, {"goThumbTracking", goThumbTracking}};
         auto options = r.Set(p, names);
         As<TStringGrid>(c).SetOptions(TGridOptions(options.begin(), options.end()));
     }},
    {"ScrollBars", [](Reader& r, TComponent& c, const DfmProperty& p) {
         static constexpr EnumName<TScrollStyle> names[] = {
             {"ssNone", ssNone}, {"ssHorizontal", ssHorizontal}, {"ssVertical", ssVertical}, {"ssBoth", ssBoth}};
         As<TStringGrid>(c).SetScrollBars(r.Enum(p, names));
     }},
};

const PropertyEntry kMenuItemProperties[] = {
    {"Caption", [](Reader& r, TComponent& c, const DfmProperty& p) { As<TMenuItem>(c).SetCaption(r.String(p)); }},
    {"OnClick", [](Reader& r, TComponent& c, const DfmProperty& p) { As<TMenuItem>(c).OnClick = r.NotifyEvent(p); }},
};

// --- the class registry -------------------------------------------------------

enum class Holds { Nothing, MenuItems };

struct ClassEntry {
    std::string_view name;
    TComponent* (*create)(TComponent* owner);
    std::vector<std::span<const PropertyEntry>> properties;
    bool is_control;
    Holds holds;
};

template <class T>
TComponent* Make(TComponent* owner) { return new T(owner); }

const std::vector<ClassEntry>& Classes()
{
    static const std::vector<ClassEntry> classes = {
        {"TLabel", Make<TLabel>, {kControlProperties, kLabelProperties}, true, Holds::Nothing},
        {"TEdit", Make<TEdit>, {kControlProperties, kWinControlProperties, kEditProperties}, true, Holds::Nothing},
        {"TComboBox", Make<TComboBox>, {kControlProperties, kWinControlProperties, kComboBoxProperties}, true, Holds::Nothing},
        {"TButton", Make<TButton>, {kControlProperties, kWinControlProperties, kButtonProperties}, true, Holds::Nothing},
        {"TStringGrid", Make<TStringGrid>, {kControlProperties, kWinControlProperties, kStringGridProperties}, true, Holds::Nothing},
        {"TMainMenu", Make<TMainMenu>, {}, false, Holds::MenuItems},
        {"TMenuItem", Make<TMenuItem>, {kMenuItemProperties}, false, Holds::MenuItems},
    };
    return classes;
}

const ClassEntry* FindClass(std::string_view name)
{
    for (const auto& entry : Classes())
        if (entry.name == name) return &entry;
    return nullptr;
}

const std::vector<std::span<const PropertyEntry>> kFormTables = {kControlProperties, kFormProperties};

void Reader::SetProperty(TComponent& component, const std::string& class_name, const DfmProperty& property)
{
    const ClassEntry* entry = FindClass(class_name);
    const auto& tables = entry ? entry->properties : kFormTables;
    for (auto table : tables)
        for (const auto& setter : table)
            if (setter.name == property.name) {
                try {
                    setter.set(*this, component, property);
                } catch (const FormError&) {
                    throw;
                } catch (const std::exception& e) {  // a value the component refuses
                    Fail(property.line, "bad " + property.name + ": " + e.what());
                }
                return;
            }
    Fail(property.line, "unknown property '" + property.name + "' of " + class_name);
}

void Reader::Create(const DfmObject& object, TMenuItem* parent_item)
{
    const ClassEntry* entry = FindClass(object.class_name);
    if (!entry) Fail(object.line, "unknown class '" + object.class_name + "'");
    if (form_.FindComponent(object.name)) Fail(object.line, "a second component named '" + object.name + "'");
    bool is_menu_item = object.class_name == "TMenuItem";
    if (is_menu_item != (parent_item != nullptr))
        Fail(object.line, is_menu_item ? "menu item '" + object.name + "' outside a menu"
                                       : "'" + object.name + "' cannot sit inside a menu");
    auto field = std::ranges::find(published_.fields, object.name, &PublishedField::name);
    if (field == published_.fields.end()) Fail(object.line, "unknown field '" + object.name + "'");

    TComponent* component = entry->create(&form_);
    component->SetName(object.name);
    component->BeginLoading();
    created_.push_back(component);
    if (!field->bind(component)) Fail(object.line, "field '" + object.name + "' is not a " + object.class_name);
    if (entry->is_control) static_cast<TControl*>(component)->SetParent(&form_);
    if (is_menu_item) parent_item->Add(static_cast<TMenuItem*>(component));

    for (const auto& property : object.properties) SetProperty(*component, object.class_name, property);

    TMenuItem* holder = nullptr;
    if (entry->holds == Holds::MenuItems)
        holder = is_menu_item ? static_cast<TMenuItem*>(component) : static_cast<TMainMenu*>(component)->Items();
    for (const auto& child : object.children) {
        if (!holder) Fail(child.line, "'" + object.name + "' cannot hold '" + child.name + "'");
        Create(child, holder);
    }
}

} // namespace

void ReadForm(TForm& form, std::string_view description)
{
    Reader(form).Read(description);
}
