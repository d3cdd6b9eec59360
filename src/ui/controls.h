#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/control.h"

namespace ui {

// Controls are made by their window (Form::Add, Form::AddArray), which owns
// them; the constructors are public only for that.
#define UI_CONTROL_BOILERPLATE(Class, KindValue)                      \
 public:                                                              \
  Class(Form& form, std::string name, int index, Control* container)  \
      : Control(form, KindValue, std::move(name), index, container) { \
    Init();                                                           \
  }                                                                   \
                                                                      \
 protected:                                                           \
  void CopyFrom(const Control& other) override {                      \
    Control::CopyFrom(other);                                         \
    p_ = static_cast<const Class&>(other).p_;                         \
  }                                                                   \
                                                                      \
 private:                                                             \
  void Init();

enum class Alignment { kLeft = 0, kRight = 1, kCenter = 2 };

// A text label. Captions are plain text, shown as they are. Without AutoSize
// the caption wraps inside the label's width; with AutoSize the label takes
// the size of its caption on one line per line break, or, with WordWrap too,
// keeps its width and takes the height of the wrapped caption.
class Label : public Control {
  UI_CONTROL_BOILERPLATE(Label, Kind::kLabel)
 public:
  const std::string& Caption() const { return text_; }
  void SetCaption(const std::string& c);
  bool AutoSize() const { return p_.auto_size; }
  void SetAutoSize(bool on);
  bool WordWrap() const { return p_.word_wrap; }
  void SetWordWrap(bool on);
  // 0 transparent, 1 opaque.
  int BackStyle() const { return p_.back_style; }
  void SetBackStyle(int s);
  ui::Alignment Alignment() const { return p_.alignment; }
  void SetAlignment(ui::Alignment a);
  int BorderStyle() const { return p_.border_style; }
  void SetBorderStyle(int s);

 protected:
  void Fit(FitReason why) override;

 private:
  struct P {
    bool auto_size = false, word_wrap = false;
    int back_style = 1, border_style = 0;
    ui::Alignment alignment = ui::Alignment::kLeft;
  } p_;
};

// A picture box: a container that shows a picture at its top-left corner
// unscaled; with AutoSize it takes the picture's size.
class PictureBox : public Control {
  UI_CONTROL_BOILERPLATE(PictureBox, Kind::kPictureBox)
 public:
  const std::string& Picture() const { return p_.picture; }
  void SetPicture(const std::string& path);
  bool AutoSize() const { return p_.auto_size; }
  void SetAutoSize(bool on);
  int BorderStyle() const { return p_.border_style; }
  void SetBorderStyle(int s);
  // Whether a press on the box's bare surface gives it the keyboard (so
  // unless set otherwise); a panel of keys that type into another box is
  // set not to take it, and a press anywhere on it leaves the keyboard
  // where it is.
  bool TakesFocusOnPress() const { return p_.takes_focus_on_press; }
  void SetTakesFocusOnPress(bool on) { p_.takes_focus_on_press = on; }

 protected:
  void Fit(FitReason why) override;

 private:
  struct P {
    std::string picture;
    bool auto_size = false;
    int border_style = 1;
    bool takes_focus_on_press = true;
  } p_;
};

// An image: shows its picture; without Stretch it takes the picture's size,
// with Stretch the picture fills the control.
class Image : public Control {
  UI_CONTROL_BOILERPLATE(Image, Kind::kImage)
 public:
  const std::string& Picture() const { return p_.picture; }
  void SetPicture(const std::string& path);
  bool Stretch() const { return p_.stretch; }
  void SetStretch(bool on);
  int BorderStyle() const { return p_.border_style; }
  void SetBorderStyle(int s);

 protected:
  void Fit(FitReason why) override;

 private:
  struct P {
    std::string picture;
    bool stretch = false;
    int border_style = 0;
  } p_;
};

// A text box. Setting Text raises Change (also from inside a Change handler,
// at once: the inner run ends before the outer one goes on). Selection
// positions count characters.
class TextBox : public Control {
  UI_CONTROL_BOILERPLATE(TextBox, Kind::kTextBox)
 public:
  const std::string& Text() const { return text_; }
  void SetText(const std::string& t);
  int SelStart() const { return p_.sel_start; }
  void SetSelStart(int pos);
  int SelLength() const { return p_.sel_length; }
  void SetSelLength(int len);
  std::string SelText() const;
  bool MultiLine() const { return p_.multi_line; }
  void SetMultiLine(bool on);
  // 0 none, 1 horizontal, 2 vertical, 3 both.
  int ScrollBars() const { return p_.scroll_bars; }
  void SetScrollBars(int s);
  bool Locked() const { return p_.locked; }
  void SetLocked(bool on);
  int MaxLength() const { return p_.max_length; }
  void SetMaxLength(int n);
  ui::Alignment Alignment() const { return p_.alignment; }
  void SetAlignment(ui::Alignment a);
  int BorderStyle() const { return p_.border_style; }
  void SetBorderStyle(int s);
  // The right-click edit menu of the box (the program switches it off).
  bool ContextMenu() const { return p_.context_menu; }
  void SetContextMenu(bool on);
  // Hides the text caret until the box loses the focus.
  void HideCaret();
  bool CaretHidden() const { return p_.caret_hidden; }
  // Where the caret stands when the box opens for typing: after the text
  // (a note goes on where it ends) or over the whole text (a name typed
  // anew replaces it).
  enum class Caret { kAtEnd, kSelectAll };
  // A panel or window that asks for a text opens with this box: it takes
  // the keyboard from whatever has it, a typing box too, and keeps it by
  // the keyboard's rule (Form::KeyboardMayMoveTo).
  void OpenForTyping(Caret caret);
  // The 0-based index of the character whose cell holds the point (x, y),
  // in twips from the box's top-left corner, measured with the desktop's
  // metrics (a multi-line box wraps at blanks to its width). A point left
  // of or above the text gives the first character of its line (of the
  // text), one beyond a line's end or below the text the last character.
  int CharFromPos(Twips x, Twips y) const;

  // The host reports the learner's changes of the text (with the caret and
  // selection after them, known to the Change handler): Change, then
  // Edited. And the learner's selecting.
  void HostTextEdited(const std::string& t);
  void HostTextEdited(const std::string& t, int sel_start, int sel_length);
  void HostSelectionChanged(int start, int length);
  void HostCaretShown() { p_.caret_hidden = false; }

 private:
  int CharCount() const;
  void RaiseEdited();
  struct P {
    int sel_start = 0, sel_length = 0;
    bool multi_line = false, locked = false, context_menu = true, caret_hidden = false;
    int scroll_bars = 0, max_length = 0, border_style = 1;
    ui::Alignment alignment = ui::Alignment::kLeft;
  } p_;
};

// The look of a stretch of characters in a rich text box.
struct CharFormat {
  Color color = kBlack;
  bool bold = false, italic = false, underline = false;
  double size = 0;  // points; 0 the box's own font size
  bool operator==(const CharFormat&) const = default;
};

// A rich text box: text with a format per character, set through the
// selection (SelStart, SelLength, then SelColor, SelBold, ...). Setting Text
// gives every character the control's fore colour and font and raises Change.
class RichTextBox : public Control {
  UI_CONTROL_BOILERPLATE(RichTextBox, Kind::kRichTextBox)
 public:
  const std::string& Text() const { return text_; }
  void SetText(const std::string& t);
  int SelStart() const { return p_.sel_start; }
  void SetSelStart(int pos);
  int SelLength() const { return p_.sel_length; }
  void SetSelLength(int len);
  std::string SelText() const;
  // The format of the first selected character (or at the caret).
  CharFormat SelFormat() const;
  void SetSelColor(Color c);
  void SetSelBold(bool on);
  void SetSelItalic(bool on);
  void SetSelUnderline(bool on);
  void SetSelFontSize(double points);
  // One format per character of Text.
  const std::vector<CharFormat>& Formats() const { return p_.formats; }
  // Every character's format at once (a document's formats as it was
  // read); ignored unless there is one format per character.
  void SetFormats(std::vector<CharFormat> formats);
  bool Locked() const { return p_.locked; }
  void SetLocked(bool on);
  int ScrollBars() const { return p_.scroll_bars; }
  void SetScrollBars(int s);
  int BorderStyle() const { return p_.border_style; }
  void SetBorderStyle(int s);
  // The right-click menu of the box (copy, select all), as a text box's.
  bool ContextMenu() const { return p_.context_menu; }
  void SetContextMenu(bool on);
  void HideCaret();
  bool CaretHidden() const { return p_.caret_hidden; }
  // The 0-based index of the character whose cell holds the point, as for
  // a multi-line text box: the text wraps at blanks to the box's width.
  int CharFromPos(Twips x, Twips y) const;

  void HostTextEdited(const std::string& t);
  void HostTextEdited(const std::string& t, int sel_start, int sel_length);
  void HostSelectionChanged(int start, int length);
  void HostCaretShown() { p_.caret_hidden = false; }

 private:
  void TakeEditedText(const std::string& t);
  template <class F>
  void FormatSelection(F change);
  struct P {
    std::vector<CharFormat> formats;
    int sel_start = 0, sel_length = 0;
    bool locked = false, caret_hidden = false, context_menu = true;
    int scroll_bars = 0, border_style = 1;
  } p_;
};

// The program's push button: caption, colours and a hover look. It clicks
// with the left button; down, move and up come for every button.
class CommandButton : public Control {
  UI_CONTROL_BOILERPLATE(CommandButton, Kind::kCommandButton)
 public:
  const std::string& Caption() const { return text_; }
  void SetCaption(const std::string& c);
  // Set again from the host as the pointer enters and leaves.
  bool Hover() const { return p_.hover; }
  void HostHover(bool on);
  // Colours of the caption while the pointer is over the button.
  Color HoverForeColor() const { return p_.hover_fore; }
  void SetHoverForeColor(Color c);
  // Called when the pointer enters (true) or leaves (false).
  std::function<void(bool)> OnHover;

 private:
  struct P {
    bool hover = false;
    Color hover_fore = Rgb(0, 0, 255);
  } p_;
};

// A line from (X1, Y1) to (X2, Y2); it has no Left/Top/Width/Height of its
// own (Bounds gives the box around it) and takes no input.
class Line : public Control {
  UI_CONTROL_BOILERPLATE(Line, Kind::kLine)
 public:
  Twips X1() const { return p_.x1; }
  Twips Y1() const { return p_.y1; }
  Twips X2() const { return p_.x2; }
  Twips Y2() const { return p_.y2; }
  void SetPoints(Twips x1, Twips y1, Twips x2, Twips y2);
  void SetX1(Twips v) { SetPoints(v, p_.y1, p_.x2, p_.y2); }
  void SetY1(Twips v) { SetPoints(p_.x1, v, p_.x2, p_.y2); }
  void SetX2(Twips v) { SetPoints(p_.x1, p_.y1, v, p_.y2); }
  void SetY2(Twips v) { SetPoints(p_.x1, p_.y1, p_.x2, v); }
  Color BorderColor() const { return p_.color; }
  void SetBorderColor(Color c);
  int BorderWidth() const { return p_.width; }  // pixels
  void SetBorderWidth(int w);

 private:
  void UpdateBounds();
  struct P {
    Twips x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Color color = kBlack;
    int width = 1;
  } p_;
};

enum class ShapeKind {
  kRectangle = 0,
  kSquare = 1,
  kOval = 2,
  kCircle = 3,
  kRoundedRectangle = 4,
  kRoundedSquare = 5
};

// A drawn shape: border and fill; takes no input.
class Shape : public Control {
  UI_CONTROL_BOILERPLATE(Shape, Kind::kShape)
 public:
  ShapeKind ShapeType() const { return p_.shape; }
  void SetShape(ShapeKind s);
  Color FillColor() const { return p_.fill_color; }
  void SetFillColor(Color c);
  // 0 solid, 1 transparent (no fill).
  int FillStyle() const { return p_.fill_style; }
  void SetFillStyle(int s);
  Color BorderColor() const { return p_.border_color; }
  void SetBorderColor(Color c);
  int BorderWidth() const { return p_.border_width; }
  void SetBorderWidth(int w);
  // 0 no border, 1 solid.
  int BorderStyle() const { return p_.border_style; }
  void SetBorderStyle(int s);
  // 0 transparent, 1 filled with BackColor (under the fill).
  int BackStyle() const { return p_.back_style; }
  void SetBackStyle(int s);

 private:
  struct P {
    ShapeKind shape = ShapeKind::kRectangle;
    Color fill_color = kBlack, border_color = kBlack;
    int fill_style = 1, border_width = 1, border_style = 1, back_style = 0;
  } p_;
};

// Items of list and combo boxes.
class ListItems {
 public:
  int ListCount() const { return static_cast<int>(items_.size()); }
  const std::string& List(int i) const { return items_.at(static_cast<size_t>(i)); }

 protected:
  std::vector<std::string> items_;
};

// A list box. Setting ListIndex raises Click.
class ListBox : public Control, public ListItems {
  UI_CONTROL_BOILERPLATE(ListBox, Kind::kListBox)
 public:
  // Adds at the end, or before `index`.
  void AddItem(const std::string& item, int index = -1);
  void RemoveItem(int index);
  void Clear();
  void SetList(int i, const std::string& text);
  int ListIndex() const { return p_.list_index; }
  void SetListIndex(int i);
  std::string Text() const { return p_.list_index >= 0 ? List(p_.list_index) : std::string(); }
  void HostSelected(int i);

 private:
  struct P {
    int list_index = -1;
  } p_;
};

// A combo box (0 drop-down with an edit box, 2 drop-down list). Setting
// ListIndex raises Click; setting Text raises Change.
class ComboBox : public Control, public ListItems {
  UI_CONTROL_BOILERPLATE(ComboBox, Kind::kComboBox)
 public:
  void AddItem(const std::string& item, int index = -1);
  void RemoveItem(int index);
  void Clear();
  int ListIndex() const { return p_.list_index; }
  void SetListIndex(int i);
  const std::string& Text() const { return text_; }
  void SetText(const std::string& t);
  int Style() const { return p_.style; }
  void SetStyle(int s);
  bool Locked() const { return p_.locked; }
  void SetLocked(bool on);
  void HostSelected(int i);
  void HostTextEdited(const std::string& t);

 private:
  struct P {
    int list_index = -1, style = 0;
    bool locked = false;
  } p_;
};

// An option button: selecting one (by code or click) clears the others in
// the same container and raises Click.
class OptionButton : public Control {
  UI_CONTROL_BOILERPLATE(OptionButton, Kind::kOptionButton)
 public:
  const std::string& Caption() const { return text_; }
  void SetCaption(const std::string& c);
  bool Value() const { return p_.value; }
  void SetValue(bool on);

 protected:
  void UserClick() override;

 private:
  struct P {
    bool value = false;
  } p_;
};

// A check box: 0 unchecked, 1 checked, 2 grey. Changing Value raises Click;
// a click toggles between 0 and 1.
class CheckBox : public Control {
  UI_CONTROL_BOILERPLATE(CheckBox, Kind::kCheckBox)
 public:
  const std::string& Caption() const { return text_; }
  void SetCaption(const std::string& c);
  int Value() const { return p_.value; }
  void SetValue(int v);

 protected:
  void UserClick() override;

 private:
  struct P {
    int value = 0;
  } p_;
};

// A frame: a container with a caption on its border.
class Frame : public Control {
  UI_CONTROL_BOILERPLATE(Frame, Kind::kFrame)
 public:
  const std::string& Caption() const { return text_; }
  void SetCaption(const std::string& c);
  int BorderStyle() const { return p_.border_style; }
  void SetBorderStyle(int s);

 private:
  struct P {
    int border_style = 1;
  } p_;
};

// A slider: Value between Min and Max. The learner's moves raise Scroll
// while dragging and Change when the value settles; code setting Value
// raises nothing.
class Slider : public Control {
  UI_CONTROL_BOILERPLATE(Slider, Kind::kSlider)
 public:
  int Min() const { return p_.min; }
  int Max() const { return p_.max; }
  void SetRange(int min, int max);
  int Value() const { return p_.value; }
  void SetValue(int v);
  int SmallChange() const { return p_.small_change; }
  int LargeChange() const { return p_.large_change; }
  void SetSteps(int small_change, int large_change);
  int TickFrequency() const { return p_.tick_frequency; }
  void SetTickFrequency(int f);
  // 0 horizontal, 1 vertical.
  int Orientation() const { return p_.orientation; }
  void SetOrientation(int o);
  std::function<void()> OnScroll;
  void HostScrolled(int v);
  void HostChanged(int v);

 private:
  struct P {
    int min = 0, max = 10, value = 0, small_change = 1, large_change = 5, tick_frequency = 1,
        orientation = 0;
  } p_;
};

// A progress bar.
class ProgressBar : public Control {
  UI_CONTROL_BOILERPLATE(ProgressBar, Kind::kProgressBar)
 public:
  double Min() const { return p_.min; }
  double Max() const { return p_.max; }
  void SetRange(double min, double max);
  double Value() const { return p_.value; }
  void SetValue(double v);

 private:
  struct P {
    double min = 0, max = 100, value = 0;
  } p_;
};

class TreeView;

// A node of a tree view. Index is 1-based in the order of addition (renumbered
// when a node is removed). FullPath joins the texts from the root with the
// tree's PathSeparator.
class TreeNode {
 public:
  int Index() const;
  const std::string& Key() const { return key_; }
  const std::string& Text() const { return text_; }
  void SetText(const std::string& t);
  // A key of the tree's image list (or an image file path).
  const std::string& Image() const { return image_; }
  void SetImage(const std::string& image);
  Color ForeColor() const { return fore_color_; }
  void SetForeColor(Color c);
  bool Bold() const { return bold_; }
  void SetBold(bool on);
  bool Expanded() const { return expanded_; }
  void SetExpanded(bool on);
  bool Selected() const;
  // Selects this node (no NodeClick).
  void SetSelected(bool on);
  TreeNode* Parent() const { return parent_; }
  const std::vector<TreeNode*>& Children() const { return children_; }
  TreeNode* FirstChild() const { return children_.empty() ? nullptr : children_.front(); }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  TreeNode* Next() const;      // the next sibling
  TreeNode* Previous() const;  // the previous sibling
  std::string FullPath() const;
  TreeView& Tree() const { return *tree_; }

 private:
  friend class TreeView;
  TreeNode(TreeView& tree, TreeNode* parent, std::string key, std::string text, std::string image)
      : tree_(&tree),
        parent_(parent),
        key_(std::move(key)),
        text_(std::move(text)),
        image_(std::move(image)) {}
  TreeView* tree_;
  TreeNode* parent_;
  std::string key_, text_, image_;
  Color fore_color_ = kBlack;
  bool bold_ = false, expanded_ = false;
  std::vector<TreeNode*> children_;
};

enum class TreeRelation { kFirst = 0, kLast = 1, kNext = 2, kPrevious = 3, kChild = 4 };

// A tree view: nodes in order of addition, a selected node, and NodeClick
// when the learner clicks a node (selecting from code raises nothing).
class TreeView : public Control {
  UI_CONTROL_BOILERPLATE(TreeView, Kind::kTreeView)
 public:
  ~TreeView() override;
  // Adds a node relative to `relative` (nullptr: at the root level). A key
  // that is already used, or an unknown relative, adds nothing (nullptr).
  TreeNode* Add(TreeNode* relative, TreeRelation relation, const std::string& key,
                const std::string& text, const std::string& image = {});
  TreeNode* Add(const std::string& relative_key, TreeRelation relation, const std::string& key,
                const std::string& text, const std::string& image = {});
  // Removes a node with its descendants.
  void Remove(TreeNode* node);
  void Clear();
  int NodeCount() const { return static_cast<int>(nodes_.size()); }
  // 1-based; nullptr outside 1..NodeCount.
  TreeNode* Node(int index) const;
  TreeNode* NodeByKey(const std::string& key) const;
  const std::vector<TreeNode*>& Roots() const { return roots_; }
  // Nodes in order of addition.
  const std::vector<TreeNode*>& Nodes() const { return order_; }
  TreeNode* SelectedItem() const { return selected_; }
  void SetSelectedItem(TreeNode* node);
  const std::string& PathSeparator() const { return p_.separator; }
  void SetPathSeparator(const std::string& s) { p_.separator = s; }
  Twips Indentation() const { return p_.indentation; }
  void SetIndentation(Twips t);
  // 0 tree lines, 1 root lines.
  int LineStyle() const { return p_.line_style; }
  void SetLineStyle(int s);
  // Image list: key → picture file.
  void SetImageFile(const std::string& key, const std::string& path);
  std::string ImageFile(const std::string& key) const;

  std::function<void(TreeNode&)> OnNodeClick, OnExpand, OnCollapse;
  void RaiseNodeClick(TreeNode& node);
  void HostExpanded(TreeNode& node, bool expanded);

  // While a Batch lives, the changes of the tree's nodes reach the host as
  // one, when the last batch of the tree ends: a tree built node by node is
  // then shown to the host once, not once per node.
  class Batch {
   public:
    explicit Batch(TreeView& tree) : tree_(tree) { ++tree_.batches_; }
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    TreeView& tree_;
  };

 private:
  friend class TreeNode;
  void ItemsChanged();
  std::vector<TreeNode*>& SiblingList(TreeNode* parent);
  std::vector<std::unique_ptr<TreeNode>> nodes_;
  std::vector<TreeNode*> order_;
  std::vector<TreeNode*> roots_;
  TreeNode* selected_ = nullptr;
  int batches_ = 0;
  bool held_change_ = false;  // a change of the nodes waits for the batch's end
  struct P {
    std::string separator = "\\";
    Twips indentation = 285;
    int line_style = 0;
    std::vector<std::pair<std::string, std::string>> images;
  } p_;
};

#undef UI_CONTROL_BOILERPLATE

// The label that closes a sentence's word row: its caption begins with "#".
inline bool IsClosing(const Label* l) { return l && l->Caption().rfind('#', 0) == 0; }

}  // namespace ui
