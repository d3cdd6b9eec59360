#include "writing/word_dictation.h"

#include "app/app.h"

namespace writing {

std::string CompletePrompt(int, bool, const std::string&) { return {}; }
WordDictation::WordDictation(app::App& app) : app_(app) { (void)app_; (void)form_; }
void WordDictation::Bind(app::MainForm& /*form*/) { }
void WordDictation::WriteToRest() { }
void WordDictation::FindNextWrite() { }
void WordDictation::WritWordNext() { }
void WordDictation::WritWordBack() { }
void WordDictation::WriteWordText_Change() { }
void WordDictation::WordCheck() { }
void WordDictation::SetWritePicture() { }
void WordDictation::WriteCueMode() { }
void WordDictation::ReturnWrite() { }
void WordDictation::WriteCommand_MouseUp(int /*index*/, int /*button*/) { }
void WordDictation::WriteCueClick(int /*button*/) { }
void WordDictation::WriteCommand_MouseMove(int /*index*/) { }
void WordDictation::WriteWordLabel_MouseUp(int /*index*/, int /*button*/) { }
void WordDictation::WriteWordModePicture_MouseDown(int /*button*/) { }
void WordDictation::WriteWordModePicture_Click() { }
void WordDictation::WriteWordModePicture_MouseMove() { }
void WordDictation::WriteWordChineseLabel_Click() { }
void WordDictation::WriteWordText_KeyPress() { }
void WordDictation::WriteWordText_MouseUp(int /*button*/) { }
bool WordDictation::Key(int /*key*/) { return false; }
void WordDictation::PlaySound(const char* /*file*/) { }
}  // namespace writing
