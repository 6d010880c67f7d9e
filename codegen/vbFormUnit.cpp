// Forms and user controls: VB controls and their properties become VCL
// components in Delphi's text form format; event handler routines are
// named and, where the VCL event passes only the sender, wired.
#include "codegen/vbFormUnit.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <set>

#include "codegen/vbLibraryUnits.h"
#include "codegen/vbNaming.h"
#include "tree/vbNodes_walk.h"

namespace kestrel {

namespace {

// What a control becomes, from the one list of controls.
enum TVcl {
#define VCL_COMPONENT(cls, unit, events) vc##cls,
#include "codegen/vbControls.def"
};

struct TVclEntry {
  const char* Class;
  const char* Unit;
  const char* Events;  // blank-separated
};

constexpr TVclEntry kVcl[] = {
#define VCL_COMPONENT(cls, unit, events) {#cls, #unit, events},
#include "codegen/vbControls.def"
};

// The VB control classes; kOwn is an instance of the project's own user
// control (a frame), kOther any other ActiveX control (a TPanel placeholder).
enum TControlKind {
#define VB_CONTROL(kind, vb, vcl, traits) ck##kind,
#include "codegen/vbControls.def"
  ckOwn,
  ckOther
};
static_assert(ckOther < 64);

// Kinds as flags, for the rows of properties.
using TKinds = uint64_t;
#define VB_CONTROL(kind, vb, vcl, traits) constexpr TKinds k##kind = TKinds{1} << ck##kind;
#include "codegen/vbControls.def"
constexpr TKinds kOwn = TKinds{1} << ckOwn;
constexpr TKinds kOther = TKinds{1} << ckOther;

// What a component publishes of the properties many share.
enum TTrait : unsigned {
  trFont = 1,
  trColor = 2,
  trTab = 4,  // a windowed control: TabOrder and TabStop
  trHint = 8,
  trEnabled = 16,
  trVisible = 32,
  trCaption = 64,
};

struct TControlEntry {
  const char* Vb;
  TControlKind Kind;
  TVcl Vcl;
  unsigned Traits;
};

constexpr TControlEntry kControls[] = {
#define VB_CONTROL(kind, vb, vcl, traits) {vb, ck##kind, vc##vcl, (traits)},
#include "codegen/vbControls.def"
};

struct TAliasEntry {
  const char* Vb;
  TControlKind Kind;
};

constexpr TAliasEntry kAliases[] = {
#define VB_CONTROL_ALIAS(vb, kind) {vb, ck##kind},
#include "codegen/vbControls.def"
};

// The windowed controls: those with a tab order.
constexpr TKinds kAnyWindowed = [] {
  TKinds kinds = kOwn | kOther;
  for (const TControlEntry& e : kControls)
    if (e.Traits & trTab) kinds |= TKinds{1} << e.Kind;
  return kinds;
}();

enum class TValue { Bool, NotBool, Count, Int, Text, Char, Color, Enum, Pixels };

struct TPropertyEntry {
  TKinds Kinds;
  const char* Vb;
  const char* Vcl;
  TValue Value;
  const char* Words;  // blank-separated, for an Enum
};

constexpr TPropertyEntry kProperties[] = {
#define VB_PROPERTY(kinds, vb, vcl, value, words) {(kinds), vb, vcl, TValue::value, words},
#include "codegen/vbControls.def"
};

constexpr const char* kHiddenControls[] = {
#define VB_HIDDEN_CONTROL(vb) vb,
#include "codegen/vbControls.def"
};

bool IsHiddenAtRunTime(std::string_view vb_class) {
  for (const char* hidden : kHiddenControls)
    if (SameName(vb_class, hidden)) return true;
  return false;
}

const TControlEntry* EntryOf(TControlKind kind) {
  for (const TControlEntry& e : kControls)
    if (e.Kind == kind) return &e;
  return nullptr;
}

TControlKind KindOfClass(std::string_view vb_class) {
  for (const TControlEntry& e : kControls)
    if (SameName(vb_class, e.Vb)) return e.Kind;
  for (const TAliasEntry& e : kAliases)
    if (SameName(vb_class, e.Vb)) return e.Kind;
  return ckOther;
}

TControlKind KindOf(const TvbFormObject& object) { return KindOfClass(object.ClassName); }

const TVclEntry* VclEntryOf(std::string_view vcl_class) {
  for (const TVclEntry& e : kVcl)
    if (vcl_class == e.Class) return &e;
  return nullptr;
}

// The unit a component class is declared in; none for a frame of the
// project, whose unit the project's uses name.
const char* UnitOf(std::string_view vcl_class) {
  const TVclEntry* e = VclEntryOf(vcl_class);
  return e != nullptr ? e->Unit : nullptr;
}

// Whether the VCL class publishes a sender-only event: a handler is wired
// only where the component has the event.
bool HasEvent(std::string_view vcl_class, std::string_view event) {
  // A project's frame raises VB's events of its own, which none of the
  // frame's VCL events is.
  const TVclEntry* e = VclEntryOf(vcl_class);
  return e != nullptr && IsWordOf(e->Events, event);
}

// The `index`th blank-separated word of `words`; empty past the end.
std::string_view WordOf(std::string_view words, long index) {
  for (long i = 0; index >= 0; ++i) {
    const size_t blank = words.find(' ');
    if (i == index) return words.substr(0, blank);
    if (blank == std::string_view::npos) break;
    words.remove_prefix(blank + 1);
  }
  return {};
}

// --- reading VB property values ---

bool ParseNumber(std::string_view text, double& value) {
  while (!text.empty() && text.back() == '&') text.remove_suffix(1);  // &H...& and 5&
  if (text.empty()) return false;
  if (text.size() > 2 && text[0] == '&' && (text[1] == 'H' || text[1] == 'h')) {
    uint64_t v = 0;
    auto [end, ec] = std::from_chars(text.data() + 2, text.data() + text.size(), v, 16);
    if (ec != std::errc() || end != text.data() + text.size() || v > 0xFFFFFFFFu) return false;
    value = static_cast<double>(v);
    return true;
  }
  // Always "." as the decimal separator, whatever the locale.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(value) &&
         std::fabs(value) < 1e12;
}

bool ParseInteger(std::string_view text, long& value) {
  double d;
  if (!ParseNumber(text, d) || d != std::floor(d)) return false;
  value = static_cast<long>(d);
  return true;
}

// A VB string value ("..." with doubled quotes) as its bytes; false for
// anything else, a .frx reference included.
bool ParseString(std::string_view text, std::string& value) {
  if (text.size() < 2 || text.front() != '"' || text.back() != '"') return false;
  value.clear();
  for (size_t i = 1; i + 1 < text.size(); ++i) {
    if (text[i] == '"') {
      if (i + 2 >= text.size() || text[i + 1] != '"') return false;
      ++i;
    }
    value += text[i];
  }
  return true;
}

bool ParseBoolean(std::string_view text, bool& value) {
  long v;
  if (ParseInteger(text, v)) {
    value = v != 0;
    return true;
  }
  if (SameName(text, "True") || SameName(text, "False")) {
    value = SameName(text, "True");
    return true;
  }
  return false;
}

// --- writing .dfm values ---

// A string as Delphi quotes it: printable bytes between quotes (quotes
// doubled), control characters as #n.
std::string DfmString(std::string_view bytes) {
  std::string out;
  bool quoted = false;
  for (char c : bytes) {
    auto u = static_cast<unsigned char>(c);
    if (u < 32 || u == 127) {
      if (quoted) out += '\'';
      quoted = false;
      out += '#';
      out += std::to_string(u);
    } else {
      if (!quoted) out += '\'';
      quoted = true;
      if (c == '\'') out += '\'';
      out += c;
    }
  }
  if (quoted) out += '\'';
  if (out.empty()) out = "''";
  return out;
}

long Pixels(double twips) { return std::lround(twips / 15.0); }

// VB's system colours (&H800000nn&) by their index.
constexpr const char* kSystemColors[] = {"clScrollBar",
                                         "clBackground",
                                         "clActiveCaption",
                                         "clInactiveCaption",
                                         "clMenu",
                                         "clWindow",
                                         "clWindowFrame",
                                         "clMenuText",
                                         "clWindowText",
                                         "clCaptionText",
                                         "clActiveBorder",
                                         "clInactiveBorder",
                                         "clAppWorkSpace",
                                         "clHighlight",
                                         "clHighlightText",
                                         "clBtnFace",
                                         "clBtnShadow",
                                         "clGrayText",
                                         "clBtnText",
                                         "clInactiveCaptionText",
                                         "clBtnHighlight",
                                         "cl3DDkShadow",
                                         "cl3DLight",
                                         "clInfoText",
                                         "clInfoBk",
                                         nullptr,
                                         "clHotLight",
                                         "clGradientActiveCaption",
                                         "clGradientInactiveCaption",
                                         "clMenuHighlight",
                                         "clMenuBar"};

bool DfmColor(std::string_view text, std::string& out) {
  double d;
  if (!ParseNumber(text, d) || d < -2147483648.0 || d > 4294967295.0 || d != std::floor(d))
    return false;
  // Older files write a system colour as a negative number: -2147483633.
  auto v = d < 0 ? static_cast<uint32_t>(static_cast<int32_t>(d)) : static_cast<uint32_t>(d);
  if ((v & 0xFFFFFF00u) == 0x80000000u) {
    uint32_t index = v & 0xFFu;
    if (index >= std::size(kSystemColors) || kSystemColors[index] == nullptr) return false;
    out = kSystemColors[index];
    return true;
  }
  if (v > 0xFFFFFFu) return false;
  char buf[16];
  std::snprintf(buf, sizeof buf, "$00%06X", static_cast<unsigned>(v));
  out = buf;
  return true;
}

// A menu shortcut as VB writes it (^S, +{F5}, %{BKSP}) as the number the
// VCL stores: the virtual key plus $2000 Shift, $4000 Ctrl, $8000 Alt.
bool DfmShortCut(std::string_view text, long& value) {
  long mods = 0;
  size_t i = 0;
  for (; i < text.size(); ++i) {
    if (text[i] == '^')
      mods |= 0x4000;
    else if (text[i] == '+')
      mods |= 0x2000;
    else if (text[i] == '%')
      mods |= 0x8000;
    else
      break;
  }
  std::string_view key = text.substr(i);
  long vk = 0;
  if (key.size() == 1 && ((key[0] >= 'A' && key[0] <= 'Z') || (key[0] >= '0' && key[0] <= '9'))) {
    vk = key[0];
  } else if (key.size() > 2 && key.front() == '{' && key.back() == '}') {
    std::string_view name = key.substr(1, key.size() - 2);
    struct Key {
      const char* Name;
      long Vk;
    };
    static constexpr Key kKeys[] = {{"BKSP", 0x08},  {"BACKSPACE", 0x08}, {"TAB", 0x09},
                                    {"ENTER", 0x0D}, {"ESC", 0x1B},       {"INSERT", 0x2D},
                                    {"DEL", 0x2E},   {"DELETE", 0x2E},    {"HOME", 0x24},
                                    {"END", 0x23},   {"PGUP", 0x21},      {"PGDN", 0x22}};
    for (const Key& k : kKeys)
      if (SameName(name, k.Name)) vk = k.Vk;
    long n = 0;
    if (vk == 0 && name.size() >= 2 && (name[0] == 'F' || name[0] == 'f')) {
      auto [end, ec] = std::from_chars(name.data() + 1, name.data() + name.size(), n);
      if (ec == std::errc() && end == name.data() + name.size() && n >= 1 && n <= 24) vk = 0x6F + n;
    }
  }
  if (vk == 0) return false;
  value = mods + vk;
  return true;
}

bool IsMultiLine(const TvbFormObject& object) {
  const TvbFormProperty* p = object.Find("MultiLine");
  bool multi = false;
  return p != nullptr && ParseBoolean(p->Value, multi) && multi;
}

// --- events ---

struct TEventEntry {
  const char* Vb;
  const char* Vcl;
  bool SenderOnly;  // the VCL event passes ( Sender : TObject ) alone
};

constexpr TEventEntry kEvents[] = {
#define VB_EVENT(vb, vcl, sender_only) {#vb, #vcl, sender_only},
#include "codegen/vbControls.def"
};

const TEventEntry* EventOf(std::string_view vb_event) {
  for (const TEventEntry& e : kEvents)
    if (SameName(vb_event, e.Vb)) return &e;
  return nullptr;
}

bool IsPlainIdentifier(std::string_view name) {
  if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
  for (char c : name)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
      return false;
  return true;
}

// --- the .dfm ---

// A font as a control shows it: what VB's file says of it, over what it
// takes from its container.
struct TFont {
  std::string Name, Color;
  double Size = 0;
  long Charset = -1;
  bool Bold = false, Italic = false, Underline = false, Strike = false;
};

// The pixels of `value` in a container's scale (ScaleMode and, for a scale
// of its own, ScaleLeft/ScaleTop/ScaleWidth/ScaleHeight); false where the
// scale cannot be read.
bool ScalePixels(const TvbFormObject& container, bool root, double value, bool vertical,
                 long& pixels) {
  long mode = 1;
  if (const TvbFormProperty* p = container.Find("ScaleMode"); p != nullptr)
    if (!ParseInteger(p->Value, mode)) return false;
  double px = 0;
  switch (mode) {
    case 0: {  // user scale: ScaleWidth units across the inside
      double origin = 0, extent = 0, inside = 0;
      const TvbFormProperty* o = container.Find(vertical ? "ScaleTop" : "ScaleLeft");
      const TvbFormProperty* e = container.Find(vertical ? "ScaleHeight" : "ScaleWidth");
      const TvbFormProperty* w = container.Find(root ? (vertical ? "ClientHeight" : "ClientWidth")
                                                     : (vertical ? "Height" : "Width"));
      if ((o != nullptr && !ParseNumber(o->Value, origin)) || e == nullptr ||
          !ParseNumber(e->Value, extent) || extent == 0 || w == nullptr ||
          !ParseNumber(w->Value, inside))
        return false;
      px = (value - origin) * (inside / 15.0) / extent;
      break;
    }
    case 1:
      px = value / 15.0;
      break;
    case 2:
      px = value * 96.0 / 72.0;
      break;
    case 3:
      px = value;
      break;
    case 4:
      px = value * (vertical ? 16.0 : 8.0);
      break;
    case 5:
      px = value * 96.0;
      break;
    case 6:
      px = value * 96.0 / 25.4;
      break;
    case 7:
      px = value * 96.0 / 2.54;
      break;
    default:
      return false;
  }
  if (!std::isfinite(px) || std::fabs(px) > 1e9) return false;
  pixels = std::lround(px);
  return true;
}

// An item of a ListView's ColumnHeaders or a StatusBar's Panels.
struct TItem {
  std::string Text;
  long Width = -1;  // pixels
};

// "columnheaders.columnheader(2).text", "panels.panel1.object.width": the
// item's number and part; the counts (NumItems, NumPanels) are known from
// the items.
bool CollectItem(std::string_view name, std::string_view value, std::map<long, TItem>& items) {
  const size_t dot = name.find('.');
  std::string_view rest = name.substr(dot + 1);
  if (rest == "numitems" || rest == "numpanels") return true;
  size_t digits = rest.find_first_of("0123456789");
  if (digits == std::string_view::npos) return false;
  size_t end = rest.find_first_not_of("0123456789", digits);
  if (end == std::string_view::npos) return false;
  long index = 0;
  if (!ParseInteger(rest.substr(digits, end - digits), index) || index < 0 || index > 10000)
    return false;
  std::string_view part = rest.substr(end);
  if (!part.empty() && part.front() == ')') part.remove_prefix(1);
  if (part == ".text") return ParseString(value, items[index].Text);
  if (part == ".object.width") {
    double himetric = 0;  // the control's property bag counts in HIMETRIC
    if (!ParseNumber(value, himetric) || himetric < 0) return false;
    items[index].Width = std::lround(himetric * 96.0 / 2540.0);
    return true;
  }
  if (part == ".textsave") return true;  // a copy of Text
  return false;
}

class TDfmBuilder {
 public:
  TDfmBuilder(TvbFormUnit& unit, const TvbFormHeader& header, const std::string& class_name,
              const TvbFormUnit::TFrameOf& frame_of)
      : unit_(unit), header_(header), class_name_(class_name), frame_of_(frame_of) {}

  void PlanDialogs(const TvbModuleDef& module);
  void NameComponents();
  void BindHandlers(TvbModuleDef& module);
  void Write();

 private:
  struct TComponent {
    std::string Name;   // Delphi name: cmdOK, cmdOp_1
    std::string Class;  // VCL class, or the frame class of a user control
    TControlKind Kind = ckOther;
    unsigned Traits = 0;
    const TvbFormObject* Parent = nullptr;
    long TabOrder = -1;  // among the windowed controls of its parent
    bool Popup = false;  // a hidden menu of the form: a TPopupMenu
  };
  // The controls of one VB name: one, or the elements of a control array.
  struct TVbName {
    std::vector<const TvbFormObject*> Objects;
    bool IsArray = false;
  };

  // A tab of an SSTab: a TTabSheet holding the controls VB lists for it.
  struct TSheet {
    std::string Name, Caption;
    bool Active = false;  // the tab VB shows
    std::vector<const TvbFormObject*> Controls;
  };

  void CollectNames(const TvbFormObject& object, const TvbFormObject* parent);
  void PlanTabSheets(const TvbFormObject& tabs);
  void OrderTabs(const TvbFormObject& parent);
  void OrderTabs(const std::vector<const TvbFormObject*>& siblings);
  void WriteObject(const TvbFormObject& object, int level);
  void WriteMenuBar(const std::vector<const TvbFormObject*>& menus, int level);
  void WriteTabSheets(const TvbFormObject& tabs, int level);
  void WriteProperties(const TvbFormObject& object, int level, const TFont& inherited, TFont& font);
  void WriteEvents(const TvbFormObject& object, int level);
  void Line(int level, const std::string& text);
  void Drop(const TvbFormObject& object, const TvbFormProperty& p);
  std::string VbName(const TvbFormObject& object) const;
  std::string UniqueName(std::string name);
  bool IsMenuBarItem(const TvbFormObject& object) const {
    return components_.at(&object).Kind == ckMenu && !components_.at(&object).Popup;
  }

  TvbFormUnit& unit_;
  const TvbFormHeader& header_;
  std::string class_name_;
  const TvbFormUnit::TFrameOf& frame_of_;
  std::unordered_map<const TvbFormObject*, TComponent> components_;
  std::map<std::string, TVbName> names_;  // by lower-case VB name
  std::set<std::string> taken_;           // lower-case component names
  std::string menu_bar_;                  // the TMainMenu's name, when there are menus
  // Wired handlers by component: event, handler name.
  std::unordered_map<const TvbFormObject*, std::vector<std::pair<std::string, std::string>>> wired_;
  std::unordered_map<const TvbFormObject*, std::vector<TSheet>> sheets_;
  // The dialogs a CommonDialog's code shows (ShowSave, ShowColor, ...), in
  // the order the code first shows them, by lower-case VB name.
  std::unordered_map<std::string, std::vector<std::string>> dialogs_shown_;
  // The fonts of the containers as written, for the controls inside.
  std::unordered_map<const TvbFormObject*, TFont> fonts_;
};

std::string TDfmBuilder::UniqueName(std::string name) {
  while (taken_.count(AsciiLowered(name)) != 0) name += "_";
  taken_.insert(AsciiLowered(name));
  return name;
}

void TDfmBuilder::CollectNames(const TvbFormObject& object, const TvbFormObject* parent) {
  TVbName& entry = names_[AsciiLowered(object.Name)];
  entry.Objects.push_back(&object);
  if (object.Index() >= 0) entry.IsArray = true;
  TComponent c;
  c.Kind = KindOf(object);
  c.Parent = parent;
  if (const TControlEntry* e = EntryOf(c.Kind); e != nullptr) {
    c.Class = kVcl[e->Vcl].Class;
    c.Traits = e->Traits;
  }
  bool b = false;
  const TvbFormProperty* border = object.Find("BorderStyle");
  const bool borderless = border != nullptr && ParseBoolean(border->Value, b) && !b;
  if (c.Kind == ckTextBox && IsMultiLine(object)) c.Class = "TMemo";
  if (c.Kind == ckDialog) {
    const auto shown = dialogs_shown_.find(AsciiLowered(object.Name));
    if (shown != dialogs_shown_.end()) {
      c.Class = shown->second.front();
      for (size_t i = 1; i < shown->second.size(); ++i)
        unit_.NotCarried.push_back(object.Name.str() + " is also shown as a " + shown->second[i] +
                                   ": add one for it");
    }
  }
  long style = 0;
  if (const TvbFormProperty* p = object.Find("Style");
      c.Kind == ckListBox && p != nullptr && ParseInteger(p->Value, style) && style == 1)
    c.Class = "TCheckListBox";
  if (c.Kind == ckPictureBox && !object.Children.empty()) {
    c.Class = "TPanel";
    c.Traits = trFont | trColor | trTab | trHint | trEnabled | trVisible;
  }
  // A frame without a border shows neither border nor caption.
  if (c.Kind == ckFrame && borderless) c.Class = "TPanel", c.Traits &= ~unsigned{trCaption};
  if (c.Kind == ckMenu && parent == header_.Root) {
    const TvbFormProperty* visible = object.Find("Visible");
    c.Popup = visible != nullptr && ParseBoolean(visible->Value, b) && !b;
    if (c.Popup) c.Traits = 0;  // a TPopupMenu has no caption of its own
  }
  if (c.Kind == ckOther) {
    const std::string frame = frame_of_ ? frame_of_(object.ClassName) : std::string();
    if (!frame.empty()) {
      c.Kind = ckOwn;
      c.Class = frame;
      c.Traits = trTab | trHint | trVisible;
    } else {
      c.Class = "TPanel";
      c.Traits = trFont | trColor | trTab | trHint | trEnabled | trVisible;
    }
  }
  components_[&object] = std::move(c);
  for (const auto& child : object.Children) CollectNames(*child, &object);
}

// A CommonDialog is one VB control for five dialogs; the VCL has a
// component for each. The code's Show calls tell which it is.
void TDfmBuilder::PlanDialogs(const TvbModuleDef& module) {
  std::set<std::string> dialogs;
  const auto find = [&](auto& self, const TvbFormObject& object) -> void {
    if (KindOf(object) == ckDialog) dialogs.insert(AsciiLowered(object.Name));
    for (const auto& child : object.Children) self(self, *child);
  };
  find(find, *header_.Root);
  if (dialogs.empty()) return;
  const auto visit = [&](const TvbExpr* e) {
    if (e->Kind != TvbNodeKind::nkMemberAccessExpr) return;
    const auto* access = static_cast<const TvbMemberAccessExpr*>(e);
    if (access->Left == nullptr || access->Left->Kind != TvbNodeKind::nkNameExpr) return;
    const std::string name = AsciiLowered(static_cast<const TvbNameExpr*>(access->Left)->Name);
    if (dialogs.count(name) == 0) return;
    // The member list says which dialog's Execute each Show is.
    struct TShow {
      const char* Class;
      const char* Vb;
      const char* Delphi;
    };
    static constexpr TShow kShows[] = {
#define VB_CONTROL_MEMBER(classes, vb, delphi) {classes, vb, delphi},
#include "codegen/vbControls.def"
    };
    for (const TShow& row : kShows) {
      if (std::string_view(row.Delphi) != "Execute" || !SameName(access->Member, row.Vb)) continue;
      const char* cls = row.Class;
      std::vector<std::string>& shown = dialogs_shown_[name];
      if (std::find(shown.begin(), shown.end(), cls) == shown.end()) shown.emplace_back(cls);
    }
  };
  for (const TvbFunctionDef* fn : module.Routines)
    if (fn->Body != nullptr)
      for (const TvbStmt* s = fn->Body->First; s != nullptr; s = s->Next) VisitStmtExprs(s, visit);
}

// The VCL counts the tab order among the windowed controls of each parent,
// where VB's TabIndex runs over the whole form.
void TDfmBuilder::OrderTabs(const TvbFormObject& parent) {
  // An SSTab's controls are ordered on their tab sheets.
  if (auto sheets = sheets_.find(&parent); sheets != sheets_.end()) {
    for (const TSheet& sheet : sheets->second) OrderTabs(sheet.Controls);
  } else {
    OrderTabs({parent.Children.begin(), parent.Children.end()});
  }
  for (const TvbFormObject* child : parent.Children) OrderTabs(*child);
}

void TDfmBuilder::OrderTabs(const std::vector<const TvbFormObject*>& siblings) {
  std::vector<std::pair<long, TComponent*>> order;
  for (const TvbFormObject* child : siblings) {
    TComponent& c = components_[child];
    long index = 0;
    const TvbFormProperty* p = child->Find("TabIndex");
    if ((c.Traits & trTab) && p != nullptr && ParseInteger(p->Value, index))
      order.emplace_back(index, &c);
  }
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < order.size(); ++i) order[i].second->TabOrder = static_cast<long>(i);
}

// VB lists each tab's controls by name ("Tab(1).Control(0) = \"Text2\""); a
// control no tab lists stands on the current tab.
void TDfmBuilder::PlanTabSheets(const TvbFormObject& tabs) {
  long count = 3, current = 0;
  if (const TvbFormProperty* p = tabs.Find("Tabs"); p != nullptr) ParseInteger(p->Value, count);
  if (const TvbFormProperty* p = tabs.Find("Tab"); p != nullptr) ParseInteger(p->Value, current);
  count = std::clamp(count, 1L, 1000L);
  current = std::clamp(current, 0L, count - 1);
  std::vector<TSheet> sheets(static_cast<size_t>(count));
  std::unordered_map<std::string, long> tab_of;  // lower-case VB name of a control
  for (const TvbFormProperty& p : tabs.Properties) {
    std::string_view name = p.Name;
    long tab = 0;
    std::string text;
    if (name.size() > 4 && SameName(name.substr(0, 4), "Tab(")) {
      const size_t close = name.find(')');
      if (close == std::string_view::npos || !ParseInteger(name.substr(4, close - 4), tab) ||
          tab < 0 || tab >= count)
        continue;
      std::string_view rest = name.substr(close + 1);
      if (rest.size() > 9 && SameName(rest.substr(0, 9), ".Control(") && rest.back() == ')' &&
          ParseString(p.Value, text))
        tab_of.emplace(AsciiLowered(text), tab);
    } else if (name.size() > 11 && SameName(name.substr(0, 11), "TabCaption(")) {
      if (ParseInteger(name.substr(11, name.size() - 12), tab) && tab >= 0 && tab < count &&
          ParseString(p.Value, text))
        sheets[static_cast<size_t>(tab)].Caption = text;
    }
  }
  for (const TvbFormObject* child : tabs.Children) {
    auto it = tab_of.find(AsciiLowered(VbName(*child)));
    sheets[static_cast<size_t>(it == tab_of.end() ? current : it->second)].Controls.push_back(
        child);
  }
  for (size_t i = 0; i < sheets.size(); ++i)
    sheets[i].Name = UniqueName(components_[&tabs].Name + "Tab" + std::to_string(i));
  sheets[static_cast<size_t>(current)].Active = true;
  sheets_[&tabs] = std::move(sheets);
}

void TDfmBuilder::NameComponents() {
  const TvbFormObject& root = *header_.Root;
  for (const auto& child : root.Children) CollectNames(*child, &root);
  // Plain names first: an array element whose name_index another control
  // has already is renamed, not the control.
  for (auto& [key, vb] : names_)
    if (!vb.IsArray) taken_.insert(key);
  for (auto& [key, vb] : names_) {
    if (!vb.IsArray) {
      const TComponent& c = components_[vb.Objects.front()];
      unit_.ControlClasses[key] = c.Popup ? "TPopupMenu" : c.Class;
    }
    for (const TvbFormObject* o : vb.Objects) {
      TComponent& c = components_[o];
      c.Name = o->Name.str();
      if (vb.IsArray) c.Name = UniqueName(c.Name + "_" + std::to_string(std::max(0L, o->Index())));
    }
    if (!vb.IsArray) continue;
    TvbControlArray& array = unit_.Arrays[key];
    array.Name = vb.Objects.front()->Name.str();
    for (const TvbFormObject* o : vb.Objects) {
      const TComponent& c = components_[o];
      array.Elements.emplace_back(o->Index(), c.Name);
      if (array.Class.empty()) array.Class = c.Class;
      if (array.Class != c.Class) array.Class = c.Kind == ckMenu ? "TComponent" : "TControl";
    }
  }
  const auto plan_tabs = [this](auto& self, const TvbFormObject& object) -> void {
    if (components_[&object].Kind == ckSSTab) PlanTabSheets(object);
    for (const auto& child : object.Children) self(self, *child);
  };
  for (const auto& child : root.Children) plan_tabs(plan_tabs, *child);
  OrderTabs(root);
  bool any_menu = false;
  for (const auto& child : root.Children) any_menu = any_menu || IsMenuBarItem(*child);
  if (any_menu) {
    // The VB form holds its menus itself; the VCL needs a menu bar component.
    menu_bar_ = "MainMenu1";
    for (int n = 2; taken_.count(AsciiLowered(menu_bar_)) != 0; ++n)
      menu_bar_ = "MainMenu" + std::to_string(n);
    taken_.insert(AsciiLowered(menu_bar_));
  }
  // Fields in the order of the .dfm, where the menu bar stands at the first menu.
  std::set<std::string> units;
  auto add_field = [&](const std::string& name, const std::string& cls) {
    unit_.Fields.emplace_back(IsDelphiReserved(name) ? "&" + name : name, cls);
    if (const char* unit = UnitOf(cls); unit != nullptr) units.insert(unit);
  };
  bool menu_bar_listed = false;
  auto walk = [&](auto& self, const TvbFormObject& object) -> void {
    const TComponent& c = components_[&object];
    if (IsMenuBarItem(object) && !menu_bar_listed && !menu_bar_.empty() &&
        c.Parent == header_.Root) {
      add_field(menu_bar_, "TMainMenu");
      menu_bar_listed = true;
    }
    add_field(c.Name, c.Popup ? "TPopupMenu" : c.Class);
    if (c.Kind == ckOther) {
      unit_.Placeholders.push_back(c.Name + " (" + object.ClassName.str() + ")");
      unit_.NotCarried.push_back(VbName(object) + " is a placeholder for the ActiveX control " +
                                 object.ClassName.str());
    }
    if (auto it = sheets_.find(&object); it != sheets_.end())
      for (const TSheet& sheet : it->second) add_field(sheet.Name, "TTabSheet");
    for (const auto& child : object.Children) self(self, *child);
  };
  for (const auto& child : root.Children) walk(walk, *child);
  for (const TvbLibraryUnit& library : kLibraryUnits)
    if (units.count(std::string(library.Name)) != 0 && !library.EveryForm)
      unit_.Units.emplace_back(library.Name);
}

// Control_Event routines, with Form_, UserControl_ and PropertyPage_ for the
// form itself.
void TDfmBuilder::BindHandlers(TvbModuleDef& module) {
  const TvbFormObject& root = *header_.Root;
  const TControlKind root_kind = KindOf(root);
  const char* root_name = root_kind == ckUserControl    ? "UserControl"
                          : root_kind == ckPropertyPage ? "PropertyPage"
                                                        : "Form";
  for (const auto& fn : module.Routines) {
    std::string_view name(fn->Name);
    size_t bar = name.rfind('_');
    if (bar == std::string_view::npos || bar == 0 || bar + 1 == name.size()) continue;
    std::string_view control = name.substr(0, bar);
    std::string_view event = name.substr(bar + 1);
    const TVbName* vb = nullptr;
    const TvbFormObject* target = nullptr;
    std::string prefix;  // of the Delphi name
    std::string vcl_class;
    if (SameName(control, root_name)) {
      target = &root;
      prefix = unit_.IsUserControl ? "Frame" : "Form";
      vcl_class = unit_.BaseClass;
    } else {
      auto it = names_.find(AsciiLowered(control));
      if (it == names_.end()) continue;
      vb = &it->second;
      target = vb->Objects.front();
      prefix = target->Name;
      vcl_class = components_[target].Class;
    }
    const TEventEntry* entry = EventOf(event);
    std::string vcl_event = entry != nullptr ? entry->Vcl : "On" + std::string(event);
    TvbEventHandler handler;
    handler.Routine = fn;
    fn->DelphiName = prefix + vcl_event.substr(2);
    std::string where = target == &root ? vcl_event : components_[target].Name + "." + vcl_event;
    const bool array = vb != nullptr && vb->IsArray;
    if (array) {
      where.clear();
      for (const TvbFormObject* o : vb->Objects)
        where += (where.empty() ? "" : ", ") + components_[o].Name + "." + vcl_event;
    }
    const bool has_event = HasEvent(vcl_class, vcl_event);
    // An array's handler takes VB's Index from the element's Tag.
    const int params = array ? 1 : 0;
    if (entry != nullptr && entry->SenderOnly && has_event && fn->ParamCount() == params &&
        !fn->Type && IsPlainIdentifier(std::string_view(fn->DelphiName))) {
      handler.Wired = true;
      handler.IndexFromSender = array;
      if (array) handler.Array = AsciiLowered(control);
      const std::string delphi(std::string_view(fn->DelphiName));
      if (array) {
        for (const TvbFormObject* o : vb->Objects) wired_[o].emplace_back(vcl_event, delphi);
      } else {
        wired_[target].emplace_back(vcl_event, delphi);
      }
    } else if (entry == nullptr && target == &root) {
      handler.Marker = "no VCL event for " + std::string(name);
    } else if (entry != nullptr && entry->SenderOnly && !has_event &&
               VclEntryOf(vcl_class) != nullptr) {
      // A project's frame has VB's events of its own: no such note.
      handler.Marker = where + " (not on " + vcl_class + ")";
    } else {
      handler.Marker = where;
    }
    unit_.Handlers.push_back(std::move(handler));
  }
}

void TDfmBuilder::Line(int level, const std::string& text) {
  unit_.Dfm.append(static_cast<size_t>(level) * 2, ' ');
  unit_.Dfm += text;
  unit_.Dfm += "\r\n";
}

std::string TDfmBuilder::VbName(const TvbFormObject& object) const {
  long index = object.Index();
  return index >= 0 ? object.Name + "(" + std::to_string(index) + ")" : object.Name.str();
}

void TDfmBuilder::Drop(const TvbFormObject& object, const TvbFormProperty& p) {
  unit_.NotCarried.push_back(VbName(object) + "." + p.Name + " = " + p.Value);
}

void TDfmBuilder::Write() {
  const TvbFormObject& root = *header_.Root;
  Line(0, "object " + root.Name + ": " + class_name_);
  TFont font;
  WriteProperties(root, 1, TFont(), font);
  fonts_[&root] = font;
  WriteEvents(root, 1);
  std::vector<const TvbFormObject*> menus;
  for (const auto& child : root.Children)
    if (IsMenuBarItem(*child)) menus.push_back(child);
  bool menu_written = false;
  for (const auto& child : root.Children) {
    if (IsMenuBarItem(*child)) {
      if (!menu_written) WriteMenuBar(menus, 1);
      menu_written = true;
      continue;
    }
    WriteObject(*child, 1);
  }
  Line(0, "end");
}

void TDfmBuilder::WriteMenuBar(const std::vector<const TvbFormObject*>& menus, int level) {
  Line(level, "object " + menu_bar_ + ": TMainMenu");
  for (const TvbFormObject* menu : menus) WriteObject(*menu, level + 1);
  Line(level, "end");
}

void TDfmBuilder::WriteObject(const TvbFormObject& object, int level) {
  const TComponent& c = components_[&object];
  // A frame of the project is placed as the frame's own .dfm describes it.
  Line(level, std::string(c.Kind == ckOwn ? "inline " : "object ") + c.Name + ": " +
                  (c.Popup ? "TPopupMenu" : c.Class));
  TFont font;
  auto inherited = fonts_.find(c.Parent);
  WriteProperties(object, level + 1, inherited != fonts_.end() ? inherited->second : TFont(), font);
  if (!object.Children.empty()) fonts_[&object] = font;
  WriteEvents(object, level + 1);
  if (c.Kind == ckSSTab) {
    WriteTabSheets(object, level + 1);
  } else {
    for (const auto& child : object.Children) WriteObject(*child, level + 1);
  }
  Line(level, "end");
}

// VB keeps the controls of the tabs not shown 75,000 twips to the left; a
// tab sheet holds them where they show, below the tabs.
void TDfmBuilder::WriteTabSheets(const TvbFormObject& tabs, int level) {
  const std::vector<TSheet>& sheets = sheets_[&tabs];
  fonts_[&tabs] = fonts_.count(&tabs) != 0 ? fonts_[&tabs] : TFont();
  for (const TSheet& sheet : sheets) {
    Line(level, "object " + sheet.Name + ": TTabSheet");
    Line(level + 1, "Caption = " + DfmString(sheet.Caption));
    for (const TvbFormObject* child : sheet.Controls) {
      components_[child].Parent = &tabs;
      WriteObject(*child, level + 1);
    }
    Line(level, "end");
  }
}

void TDfmBuilder::WriteEvents(const TvbFormObject& object, int level) {
  auto it = wired_.find(&object);
  if (it == wired_.end()) return;
  for (const auto& [event, handler] : it->second) Line(level, event + " = " + handler);
}

// One property carried by its row of the list.
bool PutByRow(const TPropertyEntry& row, const TvbFormProperty& p,
              const std::function<void(std::string_view, std::string_view)>& put) {
  std::string s;
  double d = 0;
  long l = 0;
  bool b = false;
  switch (row.Value) {
    case TValue::Bool:
    case TValue::NotBool:
      if (!ParseBoolean(p.Value, b)) return false;
      put(row.Vcl, b != (row.Value == TValue::NotBool) ? "True" : "False");
      return true;
    case TValue::Count:
      if (!ParseInteger(p.Value, l) || l < 0) return false;
      put(row.Vcl, std::to_string(l));
      return true;
    case TValue::Int:
      if (!ParseInteger(p.Value, l)) return false;
      put(row.Vcl, std::to_string(l));
      return true;
    case TValue::Pixels:
      if (!ParseNumber(p.Value, d)) return false;
      put(row.Vcl, std::to_string(Pixels(d)));
      return true;
    case TValue::Text:
      if (!ParseString(p.Value, s)) return false;
      put(row.Vcl, DfmString(s));
      return true;
    case TValue::Char:
      if (!ParseString(p.Value, s)) return false;
      put(row.Vcl, s.empty() ? "#0" : DfmString(s.substr(0, 1)));
      return true;
    case TValue::Color:
      if (!DfmColor(p.Value, s)) return false;
      put(row.Vcl, s);
      return true;
    case TValue::Enum: {
      if (!ParseInteger(p.Value, l)) return false;
      const std::string_view word = WordOf(row.Words, l);
      if (word.empty() || word == "-") return false;
      put(row.Vcl, word);
      return true;
    }
  }
  return false;
}

void TDfmBuilder::WriteProperties(const TvbFormObject& object, int level, const TFont& inherited,
                                  TFont& font) {
  const bool root = &object == header_.Root;
  const TControlKind kind = root ? KindOf(object) : components_[&object].Kind;
  const TControlEntry* entry = EntryOf(kind);
  const TComponent* c = root ? nullptr : &components_[&object];
  const std::string vcl = root ? unit_.BaseClass : c->Class;
  const unsigned traits = root ? (entry != nullptr ? entry->Traits : 0) : c->Traits;
  const TKinds kind_flag = TKinds{1} << kind;
  const TvbFormObject* parent = root ? nullptr : c->Parent;
  const TControlKind parent_kind =
      parent == nullptr ? ckOther
                        : (parent == header_.Root ? KindOf(*parent) : components_[parent].Kind);
  std::vector<std::string> out;  // property lines in the order of the VB file
  auto put = [&](std::string_view name, std::string_view value) {
    std::string line(name);
    line += " = ";
    line += value;
    out.push_back(std::move(line));
  };

  // Font parts, gathered from a Font group or the older FontXxx properties.
  TFont own;
  unsigned own_styles = 0;  // which of bold, italic, underline, strike (1, 2, 4, 8) it sets
  bool any_font = false;
  bool wrote_hint = false;
  bool border_icons = false, system_menu = true, minimize = true, maximize = true;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool has_line = false;
  // A scroll bar's range goes before its position, which the VCL checks.
  long range[2] = {0, 32767}, position = 0;
  bool has_position = false, has_range = false;
  // A ListView's columns, a StatusBar's panels, by VB's number.
  std::map<long, TItem> items;
  // A shape's brush: VB fills with a pattern over an opaque or clear back.
  long fill_style = 1, back_style = 0;
  std::string fill_color = "clBlack", back_color = "clBtnFace";

  if (kind == ckHScroll || kind == ckVScroll) {
    put("Kind", kind == ckHScroll ? "sbHorizontal" : "sbVertical");
  }
  if (kind == ckOther) put("Caption", DfmString(object.ClassName));
  if (kind == ckSSTab) {
    for (const TSheet& sheet : sheets_[&object])
      if (sheet.Active) put("ActivePage", sheet.Name);
  }
  for (const TvbFormProperty& p : object.Properties) {
    const std::string n = AsciiLowered(p.Name);
    std::string s;
    double d = 0;
    long l = 0;
    bool b = false;
    bool ok = false;
    if (n == "index" || n == "_extentx" || n == "_extenty" || n == "_version" ||
        (n == "multiline" && kind == ckTextBox) ||
        (kind == ckSSTab && (n.rfind("tab(", 0) == 0 || n.rfind("tabcaption(", 0) == 0 ||
                             n == "tabs" || n == "tab"))) {
      continue;  // the component's name, a copy of Width and Height, or the tabs
    } else if ((n == "left" || n == "top" || n == "width" || n == "height") && !root &&
               kind != ckMenu && kind != ckLine &&
               !((n == "width" || n == "height") &&
                 (kind == ckTimer || kind == ckDialog || kind == ckImageList))) {
      // A component that is not a control keeps only its place in the designer.
      if ((ok = ParseNumber(p.Value, d))) {
        if (parent_kind == ckSSTab && n == "left" && d < -60000) d += 75000;
        if (parent_kind == ckSSTab && n == "top") {
          // The tabs' height is kept in HIMETRIC (529 is 300 twips).
          double tab_height = 529;
          if (const TvbFormProperty* t = parent->Find("TabHeight"); t != nullptr)
            ParseNumber(t->Value, tab_height);
          d = std::max(0.0, d - tab_height * 1440.0 / 2540.0);
        }
        put(p.Name, std::to_string(Pixels(d)));
      }
    } else if (root && (n == "clientleft" || n == "clienttop")) {
      if ((ok = ParseNumber(p.Value, d)))
        put(n == "clientleft" ? "Left" : "Top", std::to_string(Pixels(d)));
    } else if (root && (n == "clientwidth" || n == "clientheight")) {
      const bool frame = unit_.IsUserControl;
      const char* name = n == "clientwidth" ? (frame ? "Width" : "ClientWidth")
                                            : (frame ? "Height" : "ClientHeight");
      if ((ok = ParseNumber(p.Value, d))) put(name, std::to_string(Pixels(d)));
    } else if (kind == ckLine && (n == "x1" || n == "y1" || n == "x2" || n == "y2")) {
      if ((ok = ParseNumber(p.Value, d))) {
        (n == "x1" ? x1 : n == "y1" ? y1 : n == "x2" ? x2 : y2) = d;
        has_line = true;
      }
    } else if (n == "caption" && (traits & trCaption)) {
      if ((ok = ParseString(p.Value, s))) put("Caption", DfmString(s));
    } else if (n == "text" && (kind == ckTextBox || kind == ckComboBox || kind == ckRichText)) {
      if ((ok = ParseString(p.Value, s))) {
        if (vcl == "TMemo" || vcl == "TRichEdit") {
          if (!s.empty())
            out.push_back("Lines.Strings = (\r\n" +
                          std::string(static_cast<size_t>(level + 1) * 2, ' ') + DfmString(s) +
                          ")");
        } else {
          put("Text", DfmString(s));
        }
      }
    } else if ((n == "enabled" && (traits & trEnabled)) ||
               (n == "visible" && (traits & trVisible) && !(c != nullptr && c->Popup))) {
      if ((ok = ParseBoolean(p.Value, b))) put(p.Name, b ? "True" : "False");
    } else if (n == "visible" && c != nullptr && c->Popup) {
      ok = true;  // what makes it a popup menu
    } else if (n == "tabindex" && (traits & trTab)) {
      if ((ok = ParseInteger(p.Value, l) && c != nullptr && c->TabOrder >= 0))
        put("TabOrder", std::to_string(c->TabOrder));
    } else if (n == "tooltiptext" && (traits & trHint)) {
      if ((ok = ParseString(p.Value, s))) {
        put("Hint", DfmString(s));
        wrote_hint = true;
      }
    } else if ((traits & trFont) && (n == "font.name" || n == "fontname")) {
      if ((ok = ParseString(p.Value, own.Name))) any_font = true;
    } else if ((traits & trFont) && (n == "font.size" || n == "fontsize")) {
      if ((ok = ParseNumber(p.Value, own.Size) && own.Size > 0 && own.Size < 2000)) any_font = true;
    } else if ((traits & trFont) && n == "font.weight") {
      if ((ok = ParseInteger(p.Value, l))) {
        own.Bold = l >= 600;
        own_styles |= 1;
        any_font = true;
      }
    } else if ((traits & trFont) && (n == "font.charset" || n == "fontcharset")) {
      if ((ok = ParseInteger(p.Value, own.Charset) && own.Charset >= 0 && own.Charset <= 255))
        any_font = true;
    } else if ((traits & trFont) &&
               (n == "font.bold" || n == "fontbold" || n == "font.italic" || n == "fontitalic" ||
                n == "font.underline" || n == "fontunderline" || n == "font.strikethrough" ||
                n == "fontstrikethru")) {
      if ((ok = ParseBoolean(p.Value, b))) {
        const unsigned part = n.find("bold") != std::string::npos     ? 1
                              : n.find("italic") != std::string::npos ? 2
                              : n.find("under") != std::string::npos  ? 4
                                                                      : 8;
        (part == 1   ? own.Bold
         : part == 2 ? own.Italic
         : part == 4 ? own.Underline
                     : own.Strike) = b;
        own_styles |= part;
        any_font = true;
      }
    } else if (kind == ckShape && (n == "fillstyle" || n == "backstyle")) {
      if ((ok = ParseInteger(p.Value, l) && l >= 0 && l <= (n == "fillstyle" ? 7 : 1)))
        (n == "fillstyle" ? fill_style : back_style) = l;
    } else if (kind == ckShape && (n == "fillcolor" || n == "backcolor")) {
      ok = DfmColor(p.Value, n == "fillcolor" ? fill_color : back_color);
    } else if (n == "backcolor" && (traits & trColor)) {
      if ((ok = DfmColor(p.Value, s))) put("Color", s);
    } else if (n == "forecolor" && (traits & trFont)) {
      if ((ok = DfmColor(p.Value, own.Color))) any_font = true;
    } else if ((kind == ckHScroll || kind == ckVScroll) && (n == "min" || n == "max")) {
      if ((ok = ParseInteger(p.Value, range[n == "max"]))) has_range = true;
    } else if ((kind == ckHScroll || kind == ckVScroll) && n == "value") {
      if ((ok = ParseInteger(p.Value, position))) has_position = true;
    } else if ((kind == ckHScroll || kind == ckVScroll) &&
               (n == "smallchange" || n == "largechange")) {
      if ((ok = ParseInteger(p.Value, l))) put(p.Name, std::to_string(l));
    } else if (n == "scrollbars" && vcl == "TMemo") {
      static constexpr const char* kBars[] = {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"};
      if ((ok = ParseInteger(p.Value, l) && l >= 0 && l < 4)) {
        put("ScrollBars", kBars[l]);
        // With a horizontal scroll bar VB's text box does not wrap.
        if (l == 1 || l == 3) put("WordWrap", "False");
      }
    } else if (n == "value" && kind == ckCheckBox) {
      if ((ok = ParseInteger(p.Value, l) && l >= 0 && l <= 2)) {
        if (l == 1) put("Checked", "True");
        if (l == 2) {
          put("AllowGrayed", "True");
          put("State", "cbGrayed");
        }
      }
    } else if (n == "multiselect" && (kind == ckListBox || kind == ckFile)) {
      // 1 is VB's simple selection, a click for each item; 2 the extended.
      if ((ok = ParseInteger(p.Value, l) && l >= 0 && l <= 2) && l > 0) {
        put("MultiSelect", "True");
        if (l == 1) put("ExtendedSelect", "False");
      }
    } else if (n == "style" && kind == ckListBox) {
      // A list of check boxes is a component of its own.
      ok = ParseInteger(p.Value, l) && l >= 0 && l <= 1;
    } else if (n == "borderstyle" && (vcl == "TPanel" && kind != ckOther)) {
      if ((ok = ParseInteger(p.Value, l) && l >= 0 && l <= 1) && l == 0)
        put("BevelOuter", "bvNone");
    } else if ((kind == ckListView && n.rfind("columnheaders.", 0) == 0) ||
               (kind == ckStatusBar && n.rfind("panels.", 0) == 0)) {
      ok = CollectItem(n, p.Value, items);
    } else if (n == "mdichild" && kind == ckForm) {
      if ((ok = ParseBoolean(p.Value, b)) && b) put("FormStyle", "fsMDIChild");
    } else if (kind == ckMenu && n == "shortcut") {
      if ((ok = DfmShortCut(p.Value, l))) put("ShortCut", std::to_string(l));
    } else if ((n == "controlbox" || n == "minbutton" || n == "maxbutton") && kind == ckForm) {
      if ((ok = ParseBoolean(p.Value, b))) {
        (n == "controlbox" ? system_menu : n == "minbutton" ? minimize : maximize) = b;
        border_icons = true;
      }
    } else {
      // The file dialogs' properties are no colour's, font's or printer's.
      const bool file_dialog = vcl == "TOpenDialog" || vcl == "TSaveDialog";
      for (const TPropertyEntry& row : kProperties) {
        if ((row.Kinds & kind_flag) == 0 || !SameName(p.Name, row.Vb)) continue;
        if (kind == ckDialog && !file_dialog) break;
        // VB ignores it on a multi-line text box; a TMemo has none.
        if (vcl == "TMemo" && SameName(row.Vb, "PasswordChar")) break;
        ok = PutByRow(row, p, put);
        break;
      }
    }
    if (!ok) Drop(object, p);
  }

  if (wrote_hint) put("ShowHint", "True");
  if (!items.empty()) {
    // A collection: one item per column or panel, in VB's order.
    const std::string pad(static_cast<size_t>(level + 1) * 2, ' ');
    std::string text = "<";
    for (const auto& [index, item] : items) {
      text += "\r\n" + pad + "item";
      if (!item.Text.empty() || kind == ckListView)
        text += "\r\n" + pad + "  " + (kind == ckListView ? "Caption" : "Text") + " = " +
                DfmString(item.Text);
      if (item.Width >= 0) text += "\r\n" + pad + "  Width = " + std::to_string(item.Width);
      text += "\r\n" + pad + "end";
    }
    put(kind == ckListView ? "Columns" : "Panels", text + ">");
    if (kind == ckStatusBar) put("SimplePanel", "False");
  }
  if (kind == ckLine && has_line) {
    // The coordinates are in the container's scale, not in twips.
    const TvbFormObject& container = parent != nullptr ? *parent : *header_.Root;
    const bool in_root = &container == header_.Root;
    long px1 = 0, py1 = 0, px2 = 0, py2 = 0;
    if (!ScalePixels(container, in_root, x1, false, px1) ||
        !ScalePixels(container, in_root, y1, true, py1) ||
        !ScalePixels(container, in_root, x2, false, px2) ||
        !ScalePixels(container, in_root, y2, true, py2)) {
      px1 = Pixels(x1), py1 = Pixels(y1), px2 = Pixels(x2), py2 = Pixels(y2);
      unit_.NotCarried.push_back(VbName(object) +
                                 " is placed as if in twips: its container's scale is not read");
    }
    const long w = std::labs(px2 - px1), h = std::labs(py2 - py1);
    put("Left", std::to_string(std::min(px1, px2)));
    put("Top", std::to_string(std::min(py1, py2)));
    // A bevel draws only level or upright lines; a slanted one keeps its box.
    const bool upright = w == 0;
    put("Width", std::to_string(upright ? 2 : w));
    put("Height", std::to_string(upright ? h : std::max(2L, h)));
    put("Shape", upright ? "bsLeftLine" : "bsTopLine");
    if (w != 0 && h != 0)
      unit_.NotCarried.push_back(VbName(object) + " is a slanted line: the bevel is level");
  }
  if (kind == ckHScroll || kind == ckVScroll) {
    if (range[0] > range[1]) {
      // VB lets Max stand below Min (the bar then runs backwards); the VCL
      // does not load such a range.
      unit_.NotCarried.push_back(VbName(object) + ".Min = " + std::to_string(range[0]) +
                                 ", Max = " + std::to_string(range[1]) +
                                 ": a reversed range, written from the lower to the higher");
      std::swap(range[0], range[1]);
    }
    if (has_range && range[0] != 0) put("Min", std::to_string(range[0]));
    put("Max", std::to_string(range[1]));
    if (has_position) put("Position", std::to_string(std::clamp(position, range[0], range[1])));
  }
  if (kind == ckShape) {
    static constexpr const char* kHatches[] = {"bsSolid",    "bsClear",     "bsHorizontal",
                                               "bsVertical", "bsBDiagonal", "bsFDiagonal",
                                               "bsCross",    "bsDiagCross"};
    if (fill_style == 1 && back_style == 1) {
      put("Brush.Color", back_color);
    } else {
      put("Brush.Color", fill_color);
      if (fill_style != 0) put("Brush.Style", kHatches[fill_style]);
      if (fill_style > 1 && back_style == 1)
        unit_.NotCarried.push_back(VbName(object) +
                                   " is hatched over its BackColor: the hatch is drawn clear");
    }
  }
  // An element of a control array tells its handler its Index.
  if (!root && object.Index() >= 0) put("Tag", std::to_string(object.Index()));
  if (kind == ckTimer && object.Find("Interval") == nullptr) put("Interval", "0");
  if (kind == ckLabel && object.Find("AutoSize") == nullptr) put("AutoSize", "False");
  if (kind == ckOther && IsHiddenAtRunTime(object.ClassName)) put("Visible", "False");
  if (kind == ckOther) {
    // Placed by its extent (HIMETRIC) where VB's file gives no size.
    for (auto [extent, size] : {std::pair{"_ExtentX", "Width"}, {"_ExtentY", "Height"}}) {
      const TvbFormProperty* e = object.Find(extent);
      double himetric = 0;
      if (object.Find(size) == nullptr && e != nullptr && ParseNumber(e->Value, himetric))
        put(size, std::to_string(std::lround(himetric * 96.0 / 2540.0)));
    }
  }
  // VB does not pass a container's ForeColor on to its controls; the VCL's
  // ParentFont would. A control that sets none keeps its own default.
  if (!root && (traits & trFont) && !inherited.Color.empty() && own.Color.empty()) {
    const bool window = kind == ckTextBox || kind == ckListBox || kind == ckComboBox ||
                        kind == ckDrive || kind == ckDir || kind == ckFile || kind == ckListView ||
                        kind == ckTreeView || kind == ckRichText || kind == ckFlexGrid;
    own.Color = window ? "clWindowText" : "clBtnText";
    // Where the container's colour is that default, ParentFont gives it too.
    if (own.Color == inherited.Color) {
      own.Color.clear();
    } else {
      any_font = true;
    }
  }
  font = inherited;
  if (any_font) {
    // A control that sets part of its font keeps the rest of its container's.
    if (!own.Name.empty()) font.Name = own.Name;
    if (own.Size > 0) font.Size = own.Size;
    if (own.Charset >= 0) font.Charset = own.Charset;
    font.Color = own.Color;  // VB's ForeColor is each control's own
    font.Bold = (own_styles & 1) ? own.Bold : inherited.Bold;
    font.Italic = (own_styles & 2) ? own.Italic : inherited.Italic;
    font.Underline = (own_styles & 4) ? own.Underline : inherited.Underline;
    font.Strike = (own_styles & 8) ? own.Strike : inherited.Strike;
    if (font.Charset >= 0) put("Font.Charset", std::to_string(font.Charset));
    if (!font.Color.empty()) put("Font.Color", font.Color);
    if (font.Size > 0) put("Font.Height", std::to_string(-std::lround(font.Size * 96.0 / 72.0)));
    if (!font.Name.empty()) put("Font.Name", DfmString(font.Name));
    std::string style;
    for (auto [on, name] : {std::pair{font.Bold, "fsBold"},
                            {font.Italic, "fsItalic"},
                            {font.Underline, "fsUnderline"},
                            {font.Strike, "fsStrikeOut"}})
      if (on) style += (style.empty() ? "" : ", ") + std::string(name);
    put("Font.Style", "[" + style + "]");
    if (!root) put("ParentFont", "False");
  }
  if (border_icons) {
    std::string icons;
    for (auto [on, name] : {std::pair{system_menu, "biSystemMenu"},
                            {minimize, "biMinimize"},
                            {maximize, "biMaximize"}})
      if (on) icons += (icons.empty() ? "" : ", ") + std::string(name);
    put("BorderIcons", "[" + icons + "]");
  }
  if (root && !menu_bar_.empty() && kind == ckForm) put("Menu", menu_bar_);
  if (root && SameName(object.ClassName, "VB.MDIForm")) put("FormStyle", "fsMDIForm");
  if (root && kind == ckForm) put("PixelsPerInch", "96");
  // Without StartUpPosition VB places the form where it was designed.
  if (root && kind == ckForm && object.Find("StartUpPosition") == nullptr)
    put("Position", "poDesigned");
  for (const std::string& line : out) Line(level, line);
}

}  // namespace

TvbFormUnit::TvbFormUnit(const TvbFormHeader& header, TvbModuleDef& module,
                         const TFrameOf& frame_of) {
  IsUserControl = header.IsUserControl();
  FormName = header.Root->Name;
  BaseClass = IsUserControl ? "TFrame" : "TForm";
  if (const TvbFormProperty* p = header.Root->Find("ScaleMode"); p != nullptr)
    ParseInteger(p->Value, ScaleMode);
  TDfmBuilder builder(*this, header, std::string(std::string_view(module.DelphiName)), frame_of);
  builder.PlanDialogs(module);
  builder.NameComponents();
  builder.BindHandlers(module);
  builder.Write();
}

const TvbEventHandler* TvbFormUnit::HandlerOf(const TvbFunctionDef* routine) const {
  // Asked for every routine of the module: by a map, not a scan, so that a
  // form of many handled controls takes linear time.
  if (handler_index_.size() != Handlers.size()) {
    handler_index_.clear();
    for (size_t i = 0; i < Handlers.size(); ++i) handler_index_.emplace(Handlers[i].Routine, i);
  }
  const auto it = handler_index_.find(routine);
  return it == handler_index_.end() ? nullptr : &Handlers[it->second];
}

const char* VclClassOfVbType(std::string_view vb_type) {
  if (SameName(vb_type, "Control")) return "TControl";
  const TControlEntry* e = EntryOf(KindOfClass("VB." + std::string(vb_type)));
  return e != nullptr ? kVcl[e->Vcl].Class : nullptr;
}

bool IsWordOf(std::string_view words, std::string_view word) {
  while (!words.empty()) {
    const size_t blank = words.find(' ');
    if (words.substr(0, blank) == word) return true;
    if (blank == std::string_view::npos) break;
    words.remove_prefix(blank + 1);
  }
  return false;
}
}  // namespace kestrel
