/*
 * Builds a dictionary page's address from a word and the chosen service, and has the desktop open
 * it. The click handlers for looking up take the word from a label's caption and pass it to Open,
 * which joins it with Chosen. The choice lives in the application state as text, written by
 * WordDic_Click and read again at each opening, so a new choice counts from the next look-up.
 */
#include "lookup/online.h"

#include <array>
#include <optional>

#include "app/app.h"
#include "app/main_form.h"
#include "common/number.h"
#include "common/text.h"
#include "platform/desktop/desktop.h"

namespace lookup {

namespace {

struct Service {
  const char* base;    // scheme and host
  const char* before;  // the fixed path before the word
  const char* after;   // and after it
};

// The position is the service's number, so the order must match the WordDic items; Chosen and
// WordDic_Click also hold the upper limit 3 themselves.
constexpr std::array<Service, 4> kServices{{
    {"https://www.iciba.com", "/", ""},
    {"https://dict.youdao.com", "/search?q=", "&keyfrom=dict.index"},
    {"https://dict.cn", "/", ""},
    {"https://cn.bing.com", "/dict/search?q=", "&go=&qs=bs&form=CM"},
}};

}  // namespace

std::string PageAddress(int index, std::string_view word) {
  if (index < 0 || index >= static_cast<int>(kServices.size()) || word.empty()) return {};
  const Service& s = kServices[static_cast<std::size_t>(index)];
  return std::string(s.base) + s.before + common::PercentEncode(word) + s.after;
}

int OnlineDictionaries::Chosen() const {
  // A settings file without the item chooses the first service.
  if (app_.state.view.DicIndex.empty()) return 0;
  const std::optional<double> n = common::ParseNumber(app_.state.view.DicIndex);
  // The range tests come first, so the cast to int fits; "2.5" is cut to 2, differs from itself
  // and gives -1.
  if (!n || *n < 0 || *n > 3 || *n != static_cast<double>(static_cast<int>(*n))) return -1;
  return static_cast<int>(*n);
}

void OnlineDictionaries::Open(const std::string& word) {
  const std::string address = PageAddress(Chosen(), word);
  // An empty address covers both an empty word and a choice of -1.
  if (address.empty() || !app_.desktopServices) return;
  if (app_.desktopServices->OpenUrl(address) != platform::OpenResult::Opened && app_.dialogs)
    app_.dialogs->Notice("无法打开网页，请检查浏览器设置。");
}

void OnlineDictionaries::WebFindWord_Click(int index) {
  app::MainForm* form = form_;
  if (!form) return;
  const ui::Label* label = nullptr;
  switch (index) {
    case 0:
      label = &form->WordEnglishTextLabel;
      break;
    case 1:
      label = form->SenWordLabel.Get(static_cast<int>(app_.state.word.CurrentWriteIndex));
      break;
    case 2:
      label = form->Label1.Get(153);
      break;
    case 3:
      label = form->Label1.Get(158);
      break;
    case 4:
      label = form->Label1.Get(161);
      break;
    default:
      return;
  }
  // A label the array does not hold comes back null, and the click does nothing.
  if (label) Open(label->Caption());
}

void OnlineDictionaries::WebListWord_Click(int index) {
  if (index != 0 || !form_) return;
  if (const ui::Label* word = form_->Label1.Get(142)) Open(word->Caption());
}

void OnlineDictionaries::WordDic_Click(int index) {
  if (index < 0 || index > 3) return;
  menus::Form2& m = app_.form2();
  for (ui::MenuItem* item : m.Group("WordDic")) item->SetChecked(item->Index() == index);
  app_.state.view.DicIndex = common::IntText(index);
}

}  // namespace lookup
