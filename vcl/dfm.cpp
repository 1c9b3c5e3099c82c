/*
 * Loads a form description into an existing TForm. ParseDfm builds the object tree, and the root's
 * properties go to the form itself. Each child object creates a component of a registered class,
 * binds it to the published field of the same name and sets its properties through per-class
 * tables of setters; menu items recurse under their menu. Checks that need every component, or
 * every final font, are queued as fixups and run once all objects exist. Then every published
 * field must be bound, and Loaded runs on each created component and finally on the form. Any
 * error throws FormError naming the class and line.
 */
#include "vcl/dfm.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <span>

#include "vcl/forms.h"
#include "vcl/grids.h"
#include "vcl/stdctrls.h"
#include "vcl/utf8.h"

namespace {

// Declared ahead because a Setter takes the Reader that checks the value.
class Reader;
using Setter = void (*)(Reader&, TComponent&, const DfmProperty&);

// A property name as a description writes it, dotted when nested (Font.Name), with the function
// that checks its value and applies it.
struct PropertyEntry {
    std::string_view name;
    Setter set;
};

// The integers the reader takes, stated so that no value overflows where it
// is used: scaled for the screen's DPI, added to a position, multiplied into
// a font size, or allocated as cells.
struct Range {
    // Both bounds are inclusive.
    long long min, max;
};
constexpr Range kPosition{-32767, 32767};       // Left, Top
constexpr Range kSize{-32767, 32767};           // Width, Height (a backend shows a negative size as 0)
// The range admits 0 only so that FontHeight can refuse it with its own message.
constexpr Range kFontHeight{-1000, 1000};       // and not 0, which each toolkit reads differently
constexpr Range kTextHeight{1, 1000};
constexpr Range kLineHeight{1, 1000};           // ItemHeight, DefaultRowHeight
constexpr Range kCellCount{1, 1000};            // ColCount, RowCount
constexpr Range kFixedCount{0, 999};            // FixedCols, FixedRows
constexpr Range kTabOrder{-1, 32767};
constexpr Range kItemIndex{-1, 32767};
constexpr Range kModalResult{0, 32767};
constexpr Range kCharset{0, 255};                // a byte in a Windows font
// Any 32-bit pattern is accepted, written signed or unsigned; Color's static_cast turns a negative
// value into the same bits of the unsigned TColor.
constexpr Range kColor{-2147483648LL, 4294967295LL};  // 32 bits, written signed or not

// Maps a name written in a description to its value; lookups compare names exactly, case included.
template <class E>
struct EnumName {
    std::string_view name;
    E value;
};

class Reader {
public:
    // bound_ has one flag per published field, all false, so Read can tell which fields no object
    // claimed.
    Reader(TForm& form) : form_(form), published_(form.Published()), bound_(published_.fields.size(), false) {}

    void Read(std::string_view description)
    {
        // The parser is given the expected class name; the root must still name the same class, or
        // the description belongs to another form.
        DfmObject root = ParseDfm(description, published_.class_name);
        if (root.class_name != published_.class_name)
            Fail(root.line, "class '" + root.class_name + "' is not " + std::string(published_.class_name));
        // The form enters loading before its first property and leaves it only through Loaded,
        // after every child and fixup.
        form_.BeginLoading();
        form_.SetName(root.name);
        for (const auto& property : root.properties) SetProperty(form_, root.class_name, property);
        // Root children get no parent item, so a TMenuItem described directly on the form is
        // refused in Create.
        for (const auto& child : root.children) Create(child, nullptr);
        // Fixups run in the order they were queued, after every component exists and every
        // property is set. A reference to a component described further down therefore resolves,
        // and fonts are final; any fixup may still Fail.
        for (auto& fixup : fixups_) fixup();
        // The form's code uses every published field without a check, as
        // the VCL's does: one the description does not create is an error.
        for (std::size_t i = 0; i < published_.fields.size(); ++i)
            if (!bound_[i])
                Fail(root.end_line, "no object for the published field '" + std::string(published_.fields[i].name) + "'");
        // Loaded runs on components in creation order, and on the form last, once everything has
        // been set.
        for (TComponent* component : created_) component->Loaded();
        form_.Loaded();
    }

    [[noreturn]] void Fail(int line, const std::string& what) const
    {
        throw FormError(std::string(published_.class_name) + ", line " + std::to_string(line) + ": " + what);
    }

    long long Number(const DfmProperty& p) const
    {
        if (p.value.type != DfmValue::Type::Integer) Fail(p.line, "property " + p.name + " needs a number");
        // The raw value with no range check; callers that need a range go through InRange.
        return p.value.integer;
    }

    long long InRange(const DfmProperty& p, Range range) const
    {
        long long value = Number(p);
        // Inclusive bounds: Left = 40000 fails with "out of range -32767..32767", and Left = 32767
        // passes.
        if (value < range.min || value > range.max)
            Fail(p.line, "property " + p.name + " is out of range " + std::to_string(range.min) + ".." +
                             std::to_string(range.max));
        return value;
    }

    // Every Range passed here lies within int; kColor, which does not, is read through InRange
    // directly.
    int Int(const DfmProperty& p, Range range) const { return static_cast<int>(InRange(p, range)); }

    int FontHeight(const DfmProperty& p) const
    {
        int height = Int(p, kFontHeight);
        // 0 is refused apart from the range, which admits it.
        if (height == 0) Fail(p.line, "property " + p.name + " is 0: a character height is negative, a cell height positive");
        return height;
    }

    // Every text is UTF-8: a toolkit cuts or replaces what is not, and the
    // text shown would differ from the text the program holds.
    const std::string& String(const DfmProperty& p) const
    {
        if (p.value.type != DfmValue::Type::String) Fail(p.line, "property " + p.name + " needs a string");
        if (!utf8::is_valid(p.value.text)) Fail(p.line, "property " + p.name + " is not UTF-8");
        return p.value.text;
    }

    const std::vector<std::string>& Strings(const DfmProperty& p) const
    {
        if (p.value.type != DfmValue::Type::List) Fail(p.line, "property " + p.name + " needs a list of strings");
        if (!std::ranges::all_of(p.value.items, utf8::is_valid)) Fail(p.line, "property " + p.name + " is not UTF-8");
        return p.value.items;
    }

    // A value the reader knows but no backend shows: refused, so that a
    // description says only what every window draws.
    [[noreturn]] void Unsupported(const DfmProperty& p, const std::string& value, std::string_view supported) const
    {
        Fail(p.line, "property " + p.name + " " + value + " is shown by no backend (only " + std::string(supported) + ")");
    }

    // As the description writes it: a name or a number.
    static std::string Written(const DfmProperty& p)
    {
        // Used in messages only: an integer in decimal, otherwise the identifier's text.
        return p.value.type == DfmValue::Type::Integer ? std::to_string(p.value.integer) : p.value.text;
    }

    // The one colour every backend draws where this one is meant.
    TColor OnlyColor(const DfmProperty& p, TColor drawn, std::string_view name) const
    {
        TColor color = Color(p);
        // The value is read in full first, so an unknown colour name fails in Lookup as an unknown
        // value; a known name or integer other than `drawn` fails as shown by no backend.
        if (color != drawn) Unsupported(p, Written(p), name);
        return color;
    }

    // Checked once every component exists and has its font.
    void Later(std::function<void()> check) { fixups_.push_back(std::move(check)); }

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
        // Items keep their written order, duplicates included; each must be a known name.
        for (const auto& item : p.value.items) values.push_back(Lookup(p, item, names));
        return values;
    }

    bool Bool(const DfmProperty& p) const
    {
        // Only the exact spellings False and True are accepted.
        static constexpr EnumName<bool> names[] = {{"False", false}, {"True", true}};
        return Enum(p, names);
    }

    // Integers, or the names of the system colours.
    TColor Color(const DfmProperty& p) const
    {
        static constexpr EnumName<TColor> names[] = {{"clBtnFace", clBtnFace}, {"clWindowText", clWindowText}};
        // An integer takes the wide colour range; anything else must be one of the two system
        // colour names.
        if (p.value.type == DfmValue::Type::Integer) return static_cast<TColor>(InRange(p, kColor));
        return Enum(p, names);
    }

    int Charset(const DfmProperty& p) const
    {
        static constexpr EnumName<int> names[] = {{"DEFAULT_CHARSET", DEFAULT_CHARSET}, {"SHIFTJIS_CHARSET", SHIFTJIS_CHARSET}};
        // An integer must fit a byte; a name must be one of the two charsets known here.
        if (p.value.type == DfmValue::Type::Integer) return Int(p, kCharset);
        return Enum(p, names);
    }

    const PublishedMethod& Method(const DfmProperty& p) const
    {
        if (p.value.type != DfmValue::Type::Ident) Fail(p.line, "event " + p.name + " needs a method name");
        // Looked up by name among the form's published methods; an event cannot name anything
        // else.
        auto it = std::ranges::find(published_.methods, p.value.text, &PublishedMethod::name);
        if (it == published_.methods.end()) Fail(p.line, "unknown method '" + p.value.text + "'");
        return *it;
    }

    TNotifyEvent NotifyEvent(const DfmProperty& p) const
    {
        const auto& method = Method(p);
        // A published method carries a pointer for each event shape it fits; the one this event
        // needs must be set.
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
        // Only the value's type is checked now; lookup waits for the fixups because the target may
        // be described further down. The lambda copies `p` and `assign`, and its `this` is used
        // only while Read runs the fixups.
        if (p.value.type != DfmValue::Type::Ident) Fail(p.line, "property " + p.name + " needs a component name");
        fixups_.push_back([this, p, assign] {
            // A component of the wrong type is reported exactly like a missing name.
            auto* target = dynamic_cast<T*>(form_.FindComponent(p.value.text));
            if (!target) Fail(p.line, "unknown component '" + p.value.text + "' in " + p.name);
            assign(target);
        });
    }

private:
    template <class E, std::size_t N>
    E Lookup(const DfmProperty& p, const std::string& name, const EnumName<E> (&names)[N]) const
    {
        // A linear search; Fail does not return, so nothing follows the loop.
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
    // Indexed like published_.fields.
    std::vector<bool> bound_;  // by published field
};

// --- property tables --------------------------------------------------------

template <class T>
T& as(TComponent& c) { return static_cast<T&>(c); }

// Copies the current font, changes one field and sets the whole font back. SetFont ends
// ParentFont, so any Font.* property gives the control its own font, unless a later ParentFont =
// True takes the form's again.
void set_font_field(TControl& control, auto change)
{
    TFont font = control.Font();
    change(font);
    control.SetFont(font);
}

// Shared by every control class and by the form, through kFormTables. Each edge is set on its own,
// so SetBounds runs once per property.
const PropertyEntry kControlProperties[] = {
    {"Left", [](Reader& r, TComponent& c, const DfmProperty& p) { as<TControl>(c).SetLeft(r.Int(p, kPosition)); }},
    {"Top", [](Reader& r, TComponent& c, const DfmProperty& p) { as<TControl>(c).SetTop(r.Int(p, kPosition)); }},
    {"Width", [](Reader& r, TComponent& c, const DfmProperty& p) { as<TControl>(c).SetWidth(r.Int(p, kSize)); }},
    {"Height", [](Reader& r, TComponent& c, const DfmProperty& p) { as<TControl>(c).SetHeight(r.Int(p, kSize)); }},
    {"Visible", [](Reader& r, TComponent& c, const DfmProperty& p) { as<TControl>(c).SetVisible(r.Bool(p)); }},
    {"Enabled", [](Reader& r, TComponent& c, const DfmProperty& p) { as<TControl>(c).SetEnabled(r.Bool(p)); }},
    {"ParentFont", [](Reader& r, TComponent& c, const DfmProperty& p) { as<TControl>(c).SetParentFont(r.Bool(p)); }},
    {"Font.Name", [](Reader& r, TComponent& c, const DfmProperty& p) {
         set_font_field(as<TControl>(c), [&](TFont& f) { f.Name = r.String(p); });
     }},
    {"Font.Height", [](Reader& r, TComponent& c, const DfmProperty& p) {
         set_font_field(as<TControl>(c), [&](TFont& f) { f.Height = r.FontHeight(p); });
     }},
    {"Font.Charset", [](Reader& r, TComponent& c, const DfmProperty& p) {
         set_font_field(as<TControl>(c), [&](TFont& f) { f.Charset = r.Charset(p); });
     }},
    {"Font.Color", [](Reader& r, TComponent& c, const DfmProperty& p) {
         set_font_field(as<TControl>(c), [&](TFont& f) { f.Color = r.OnlyColor(p, clWindowText, "clWindowText"); });
     }},
    {"Font.Style", [](Reader& r, TComponent& c, const DfmProperty& p) {
         enum Style { fsBold };
         static constexpr EnumName<Style> names[] = {{"fsBold", fsBold}};
         // fsBold is the only name accepted, so any non-empty set means bold, even a repeated one.
         set_font_field(as<TControl>(c), [&](TFont& f) { f.Bold = r.Set(p, names).size() > 0; });
     }},
};

// Only for controls that take focus; TLabel's tables lack them, so TabOrder on a label is an
// unknown property.
const PropertyEntry kWinControlProperties[] = {
    {"TabOrder", [](Reader& r, TComponent& c, const DfmProperty& p) { as<TControl>(c).SetTabOrder(r.Int(p, kTabOrder)); }},
    {"OnKeyPress", [](Reader& r, TComponent& c, const DfmProperty& p) { as<TControl>(c).OnKeyPress = r.KeyPressEvent(p); }},
};

// The form's own class is not in the registry, so SetProperty reaches these through kFormTables,
// after the shared control table.
const PropertyEntry kFormProperties[] = {
    {"Caption", [](Reader& r, TComponent& c, const DfmProperty& p) { as<TForm>(c).SetCaption(r.String(p)); }},
    {"Color", [](Reader& r, TComponent& c, const DfmProperty& p) {
         as<TForm>(c).SetColor(r.OnlyColor(p, clBtnFace, "clBtnFace"));
     }},
    {"HorzScrollBar.Visible", [](Reader& r, TComponent& c, const DfmProperty& p) {
         as<TForm>(c).SetHorzScrollBarVisible(r.Bool(p));
     }},
    {"VertScrollBar.Visible", [](Reader& r, TComponent& c, const DfmProperty& p) {
         as<TForm>(c).SetVertScrollBarVisible(r.Bool(p));
     }},
    {"Position", [](Reader& r, TComponent& c, const DfmProperty& p) {
         static constexpr EnumName<TPosition> names[] = {
             {"poDesigned", poDesigned}, {"poDefault", poDefault}, {"poDefaultPosOnly", poDefaultPosOnly},
             {"poDefaultSizeOnly", poDefaultSizeOnly}, {"poScreenCenter", poScreenCenter},
             {"poDesktopCenter", poDesktopCenter}};
         as<TForm>(c).SetPosition(r.Enum(p, names));
     }},
    {"BorderStyle", [](Reader& r, TComponent& c, const DfmProperty& p) {
         static constexpr EnumName<TFormBorderStyle> names[] = {
             {"bsNone", bsNone}, {"bsSingle", bsSingle}, {"bsSizeable", bsSizeable},
             {"bsDialog", bsDialog}, {"bsToolWindow", bsToolWindow}, {"bsSizeToolWin", bsSizeToolWin}};
         TFormBorderStyle style = r.Enum(p, names);
         // Every known name parses, but only these two are applied; the others fail as shown by no
         // backend.
         if (style != bsSizeable && style != bsDialog) r.Unsupported(p, p.value.text, "bsSizeable, bsDialog");
         as<TForm>(c).SetBorderStyle(style);
     }},
    {"Menu", [](Reader& r, TComponent& c, const DfmProperty& p) {
         // Resolved in a fixup because the TMainMenu is usually described after the form's
         // properties.
         r.Reference<TMainMenu>(p, [&form = as<TForm>(c)](TMainMenu* menu) { form.SetMenu(menu); });
     }},
    {"OnShow", [](Reader& r, TComponent& c, const DfmProperty& p) { as<TForm>(c).OnShow = r.NotifyEvent(p); }},
    // Every size in a description is at 96 pixels per inch; these two only
    // record the designer's screen.
    {"PixelsPerInch", [](Reader& r, TComponent&, const DfmProperty& p) {
         // Any integer other than 96 fails; a value that is not an integer fails in Number.
         if (r.Number(p) != 96) r.Fail(p.line, "PixelsPerInch other than 96");
     }},
    {"TextHeight", [](Reader& r, TComponent&, const DfmProperty& p) { r.Int(p, kTextHeight); }},
};

const PropertyEntry kLabelProperties[] = {
    {"Caption", [](Reader& r, TComponent& c, const DfmProperty& p) { as<TLabel>(c).SetCaption(r.String(p)); }},
    {"AutoSize", [](Reader& r, TComponent& c, const DfmProperty& p) { as<TLabel>(c).SetAutoSize(r.Bool(p)); }},
    {"FocusControl", [](Reader& r, TComponent& c, const DfmProperty& p) {
         // Any control of the form may be named, found by name once all exist.
         r.Reference<TControl>(p, [&label = as<TLabel>(c)](TControl* control) { label.SetFocusControl(control); });
     }},
};

const PropertyEntry kEditProperties[] = {
    {"Text", [](Reader& r, TComponent& c, const DfmProperty& p) { as<TEdit>(c).SetText(r.String(p)); }},
};

const PropertyEntry kComboBoxProperties[] = {
    {"Text", [](Reader& r, TComponent& c, const DfmProperty& p) { as<TComboBox>(c).SetText(r.String(p)); }},
    {"ItemIndex", [](Reader& r, TComponent& c, const DfmProperty& p) { as<TComboBox>(c).SetItemIndex(r.Int(p, kItemIndex)); }},
    // A drop-down list's items are as high as its font on every backend, as
    // in the VCL, where ItemHeight only records that height for csDropDown.
    {"ItemHeight", [](Reader& r, TComponent& c, const DfmProperty& p) {
         // The height is stored now and compared later, once the combo's font is final.
         // Font.Height may follow this property, or come from the form.
         auto& combo = as<TComboBox>(c);
         combo.SetItemHeight(r.Int(p, kLineHeight));
         r.Later([&r, &combo, p] {
             int font = std::abs(combo.Font().Height);
             // The height must equal the font's character height: Font.Height -13 requires
             // ItemHeight 13.
             if (combo.ItemHeight() != font)
                 r.Unsupported(p, Reader::Written(p), "the font's height, " + std::to_string(font));
         });
     }},
    {"Items.Strings", [](Reader& r, TComponent& c, const DfmProperty& p) { as<TComboBox>(c).SetItems(r.Strings(p)); }},
    {"AutoComplete", [](Reader& r, TComponent& c, const DfmProperty& p) { as<TComboBox>(c).SetAutoComplete(r.Bool(p)); }},
    {"Style", [](Reader& r, TComponent&, const DfmProperty& p) {
         // Only csDropDown parses; the value is checked and then dropped, since it is the only
         // style.
         static constexpr EnumName<TComboBoxStyle> names[] = {{"csDropDown", csDropDown}};
         r.Enum(p, names);
     }},
    {"OnChange", [](Reader& r, TComponent& c, const DfmProperty& p) { as<TComboBox>(c).OnChange = r.NotifyEvent(p); }},
};

const PropertyEntry kButtonProperties[] = {
    {"Caption", [](Reader& r, TComponent& c, const DfmProperty& p) { as<TButton>(c).SetCaption(r.String(p)); }},
    {"Default", [](Reader& r, TComponent& c, const DfmProperty& p) { as<TButton>(c).SetDefault(r.Bool(p)); }},
    {"Cancel", [](Reader& r, TComponent& c, const DfmProperty& p) { as<TButton>(c).SetCancel(r.Bool(p)); }},
    {"ModalResult", [](Reader& r, TComponent& c, const DfmProperty& p) { as<TButton>(c).SetModalResult(r.Int(p, kModalResult)); }},
    {"OnClick", [](Reader& r, TComponent& c, const DfmProperty& p) { as<TButton>(c).OnClick = r.NotifyEvent(p); }},
};

// The options some backend draws, quoted in every Options refusal.
constexpr std::string_view kGridOptionsShown =
    "goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRowSelect; with goRowSelect goDrawFocusSelected, goRangeSelect";

const PropertyEntry kStringGridProperties[] = {
    {"ColCount", [](Reader& r, TComponent& c, const DfmProperty& p) { as<TStringGrid>(c).SetColCount(r.Int(p, kCellCount)); }},
    {"RowCount", [](Reader& r, TComponent& c, const DfmProperty& p) { as<TStringGrid>(c).SetRowCount(r.Int(p, kCellCount)); }},
    {"FixedCols", [](Reader& r, TComponent& c, const DfmProperty& p) { as<TStringGrid>(c).SetFixedCols(r.Int(p, kFixedCount)); }},
    // The grids draw one header row, or none.
    {"FixedRows", [](Reader& r, TComponent& c, const DfmProperty& p) {
         as<TStringGrid>(c).SetFixedRows(r.Int(p, kFixedCount));
         // The range check comes first, so a negative or oversized value fails there; then only 0
         // and 1 pass.
         if (p.value.integer > 1) r.Unsupported(p, Reader::Written(p), "0, 1");
     }},
    {"DefaultRowHeight", [](Reader& r, TComponent& c, const DfmProperty& p) {
         as<TStringGrid>(c).SetDefaultRowHeight(r.Int(p, kLineHeight));
     }},
    {"Options", [](Reader& r, TComponent& c, const DfmProperty& p) {
         static constexpr EnumName<TGridOption> names[] = {
             {"goFixedVertLine", goFixedVertLine}, {"goFixedHorzLine", goFixedHorzLine}, {"goVertLine", goVertLine},
             {"goHorzLine", goHorzLine}, {"goRangeSelect", goRangeSelect}, {"goDrawFocusSelected", goDrawFocusSelected},
             {"goRowSizing", goRowSizing}, {"goColSizing", goColSizing}, {"goRowMoving", goRowMoving},
             {"goColMoving", goColMoving}, {"goEditing", goEditing}, {"goTabs", goTabs}, {"goRowSelect", goRowSelect},
             {"goAlwaysShowEditor", goAlwaysShowEditor}, {"goThumbTracking", goThumbTracking}};
         auto options = r.Set(p, names);
         // The set is built before the loop, so goRowSelect is seen wherever it stands:
         // [goRangeSelect, goRowSelect] passes, and [goRangeSelect] alone fails.
         TGridOptions set(options.begin(), options.end());
         for (std::size_t i = 0; i < options.size(); ++i) {
             TGridOption option = options[i];
             bool lines = option == goFixedVertLine || option == goFixedHorzLine || option == goVertLine || option == goHorzLine;
             // With row select the focused cell is drawn selected whatever
             // goDrawFocusSelected says. goRangeSelect is taken with row
             // select because the program's own grid sets it, though every
             // backend selects one row at a time.
             bool with_rows = (option == goDrawFocusSelected || option == goRangeSelect) && set.contains(goRowSelect);
             if (!lines && option != goRowSelect && !with_rows)
                 r.Unsupported(p, p.value.items[i], kGridOptionsShown);
         }
         as<TStringGrid>(c).SetOptions(std::move(set));
     }},
    // No backend gives a grid scroll bars: what does not fit is cut off.
    {"ScrollBars", [](Reader& r, TComponent& c, const DfmProperty& p) {
         static constexpr EnumName<TScrollStyle> names[] = {
             {"ssNone", ssNone}, {"ssHorizontal", ssHorizontal}, {"ssVertical", ssVertical}, {"ssBoth", ssBoth}};
         TScrollStyle style = r.Enum(p, names);
         // Every known style parses, but only ssNone is applied.
         if (style != ssNone) r.Unsupported(p, p.value.text, "ssNone");
         as<TStringGrid>(c).SetScrollBars(style);
     }},
};

const PropertyEntry kMenuItemProperties[] = {
    {"Caption", [](Reader& r, TComponent& c, const DfmProperty& p) { as<TMenuItem>(c).SetCaption(r.String(p)); }},
    {"OnClick", [](Reader& r, TComponent& c, const DfmProperty& p) { as<TMenuItem>(c).OnClick = r.NotifyEvent(p); }},
};

// --- the class registry -------------------------------------------------------

enum class Holds { Nothing, MenuItems };

// A registered class: its factory, the property tables searched in order, whether it is a control
// placed on the form, and whether it may hold menu items.
struct ClassEntry {
    std::string_view name;
    TComponent* (*create)(TComponent* owner);
    std::vector<std::span<const PropertyEntry>> properties;
    bool is_control;
    Holds holds;
};

// Create passes the form as owner.
template <class T>
TComponent* make(TComponent* owner) { return new T(owner); }

const std::vector<ClassEntry>& class_table()
{
    // Built once, on the first lookup.
    static const std::vector<ClassEntry> classes = {
        {"TLabel", make<TLabel>, {kControlProperties, kLabelProperties}, true, Holds::Nothing},
        {"TEdit", make<TEdit>, {kControlProperties, kWinControlProperties, kEditProperties}, true, Holds::Nothing},
        {"TComboBox", make<TComboBox>, {kControlProperties, kWinControlProperties, kComboBoxProperties}, true, Holds::Nothing},
        {"TButton", make<TButton>, {kControlProperties, kWinControlProperties, kButtonProperties}, true, Holds::Nothing},
        {"TStringGrid", make<TStringGrid>, {kControlProperties, kWinControlProperties, kStringGridProperties}, true, Holds::Nothing},
        {"TMainMenu", make<TMainMenu>, {}, false, Holds::MenuItems},
        {"TMenuItem", make<TMenuItem>, {kMenuItemProperties}, false, Holds::MenuItems},
    };
    return classes;
}

const ClassEntry* find_class(std::string_view name)
{
    for (const auto& entry : class_table())
        if (entry.name == name) return &entry;
    return nullptr;
}

// Used for any class name not in the registry, which in practice is the form's.
const std::vector<std::span<const PropertyEntry>> kFormTables = {kControlProperties, kFormProperties};

void Reader::SetProperty(TComponent& component, const std::string& class_name, const DfmProperty& property)
{
    const ClassEntry* entry = find_class(class_name);
    // Tables are searched in order and the first entry with the name wins, so the shared control
    // table is tried before the class's own.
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
    // Reached only when no table has the name.
    Fail(property.line, "unknown property '" + property.name + "' of " + class_name);
}

void Reader::Create(const DfmObject& object, TMenuItem* parent_item)
{
    const ClassEntry* entry = find_class(object.class_name);
    if (!entry) Fail(object.line, "unknown class '" + object.class_name + "'");
    // Names must be unique among the form's components, since references and fields are resolved
    // by name.
    if (form_.FindComponent(object.name)) Fail(object.line, "a second component named '" + object.name + "'");
    bool is_menu_item = object.class_name == "TMenuItem";
    // A TMenuItem must sit inside a menu, and nothing else may.
    if (is_menu_item != (parent_item != nullptr))
        Fail(object.line, is_menu_item ? "menu item '" + object.name + "' outside a menu"
                                       : "'" + object.name + "' cannot sit inside a menu");
    auto field = std::ranges::find(published_.fields, object.name, &PublishedField::name);
    // Every described object needs a published field of its name, so the form's code can reach
    // each one.
    if (field == published_.fields.end()) Fail(object.line, "unknown field '" + object.name + "'");

    // Recorded in created_ at once, so that Loaded later reaches every component in description
    // order.
    TComponent* component = entry->create(&form_);
    component->SetName(object.name);
    component->BeginLoading();
    created_.push_back(component);
    // bind fails when the field's type does not fit the created class.
    if (!field->bind(component)) Fail(object.line, "field '" + object.name + "' is not a " + object.class_name);
    bound_[static_cast<std::size_t>(field - published_.fields.begin())] = true;
    // Parented before its properties are set: a control that follows its parent's font starts from
    // the form's font, set with the root's properties, and Font.* properties then change a copy of
    // it.
    if (entry->is_control) static_cast<TControl*>(component)->SetParent(&form_);
    // Items are appended in description order, which is their order in the menu.
    if (is_menu_item) parent_item->Add(static_cast<TMenuItem*>(component));

    for (const auto& property : object.properties) SetProperty(*component, object.class_name, property);

    TMenuItem* holder = nullptr;
    if (entry->holds == Holds::MenuItems)
        holder = is_menu_item ? static_cast<TMenuItem*>(component) : static_cast<TMainMenu*>(component)->Items();
    for (const auto& child : object.children) {
        // Controls hold nothing, so any child of one fails.
        if (!holder) Fail(child.line, "'" + object.name + "' cannot hold '" + child.name + "'");
        Create(child, holder);
    }
}

} // namespace

void ReadForm(TForm& form, std::string_view description)
{
    // A fresh Reader for each description, so fixups and bound flags never carry over from another
    // form.
    Reader(form).Read(description);
}
