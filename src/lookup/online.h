#pragma once
// The online dictionaries: a word of the look-up pop-up or of the lesson
// word list opens the chosen service's search page in the browser. The
// service is DicIndex (0 to 3), chosen in the word menu's "选择词典".

#include <string>
#include <string_view>

namespace app {
class App;
class MainForm;
}  // namespace app

namespace lookup {


// The search page of service `index` (0 to 3) for `word`: the service's base
// address, its fixed path and the encoded word; empty for another index or
// an empty word.
std::string PageAddress(int index, std::string_view word);

class OnlineDictionaries {
 public:
  explicit OnlineDictionaries(app::App& app) : app_(app) {}
  void Bind(app::MainForm& form) { form_ = &form; }

  // The word menu's WebFindWord(i) and the word list's WebListWord(0): the
  // page of the item's word at the chosen service, through the desktop; a
  // failure to open it is told in a "提示" notice.
  void WebFindWord_Click(int index);
  void WebListWord_Click(int index);
  // WordDic(i): the chosen service, checked alone.
  void WordDic_Click(int index);
  // Opens the page of `word` at the chosen service.
  void Open(const std::string& word);
  // The chosen service: DicIndex as a number; 0 when the settings file has
  // no such item; -1 (nothing opens) for another value than 0 to 3.
  int Chosen() const;

 private:
  app::App& app_;
  app::MainForm* form_ = nullptr;
};

}  // namespace lookup
