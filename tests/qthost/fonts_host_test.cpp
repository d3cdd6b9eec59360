// The font steps and a font choice on the desktop host: the labels of the
// full text and of the sentence row are measured again by the host's own
// text metrics, a step and its mirror give the same layout back, and the
// window repaints after each. The Song names draw in a Song face.

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "fonts/fonts.h"
#include "platform/qt/paint.h"
#include "platform/desktop/qt_desktop.h"
#include "platform/dialogs/fake_dialogs.h"
#include "qthost/qt_env.h"
#include "test_support/host_bench_world.h"

namespace {

TEST(FontsOnTheHost, StepsAndAChoiceAreMeasuredByTheHost) {
  TestApplication();
  test_support::HostBenchWorld world([](app::App&) {});
  platform::FakeDialogs dialogs;
  world.app.dialogs = &dialogs;
  world.form->TabImage[1].Click();
  world.Repaint();
  app::MainForm& f = *world.form;
  const ui::Label& word = f.AllWordTextLabel[1];
  const double size = word.Font().size, width = word.Width(), height = word.Height();
  const double second = f.AllWordTextLabel[2].Left();
  fonts::AllSetFontBig(world.app, f);
  world.Repaint();
  EXPECT_NEAR(word.Font().size, size + 3, 1e-9);
  EXPECT_GT(word.Width(), width);
  EXPECT_GT(word.Height(), height);
  EXPECT_NEAR(f.AllWordTextLabel[2].Left(), word.Left() + word.Width(), 1);
  fonts::AllSetFontSmall(world.app, f);
  world.Repaint();
  EXPECT_NEAR(word.Width(), width, 1e-9);
  EXPECT_NEAR(f.AllWordTextLabel[2].Left(), second, 1e-9);

  const double rowWidth = f.SenWordLabel[1].Width();
  fonts::SenSetFontBig(world.app, f);
  world.Repaint();
  EXPECT_GT(f.SenWordLabel[1].Width(), rowWidth);

  platform::FontChoice c;
  c.font = ui::Font{"DejaVu Serif", 20};
  dialogs.AnswerFont(c);
  fonts::AllFontSize_Click(world.app, f, 0);
  world.Repaint();
  EXPECT_EQ(word.Font().name, "DejaVu Serif");
  EXPECT_GT(word.Height(), height);
}

// The faces the glyphs of `text` come from, drawn in the font `c` is
// painted with.
std::set<std::string> FacesDrawn(const qthost::Host& host, const ui::Control& c,
                                 const std::string& text) {
  const qthost::Graphic* g = host.GraphicOf(c);
  if (!g) return {};
  QTextLayout layout(QString::fromStdString(text), g->font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  std::set<std::string> faces;
  for (const QGlyphRun& run : layout.glyphRuns())
    faces.insert(run.rawFont().familyName().toLower().toStdString());
  return faces;
}

// The Chinese lines of the full text and of sentence study ("新宋体") are
// drawn in a Song face where one is installed, in WenQuanYi's Hei face
// where none is; the English words keep their Latin face, and the Chinese
// among them comes from one Simplified Chinese face.
TEST(FontsOnTheHost, TheSongNamesDrawInASongFace) {
  TestApplication();
  std::string song = "wenquanyi micro hei";
  for (const char* face : {"AR PL UMing CN", "Noto Serif CJK SC"}) {
    if (QFontDatabase::hasFamily(face)) {
      song = QString(face).toLower().toStdString();
      break;
    }
  }
  test_support::HostBenchWorld world([](app::App&) {});
  app::MainForm& f = *world.form;
  world.form->TabImage[1].Click();
  world.Repaint();
  EXPECT_EQ(FacesDrawn(world.host, f.AllChineseLabel[1], "这是我们的教室。"),
            std::set<std::string>{song});
  const std::set<std::string> word = FacesDrawn(world.host, f.AllWordTextLabel[1], "Tom中文");
  EXPECT_EQ(word.size(), 2u);
  EXPECT_TRUE(word.count("liberation serif")) << *word.begin();
  // Under any locale the Chinese comes from a Simplified Chinese face (the
  // Noto CJK fonts hold Japanese, Korean and Traditional ones too).
  for (const std::string& face : word) {
    if (face.rfind("noto", 0) == 0) {
      EXPECT_EQ(face.substr(face.size() - 3), " sc") << face;
    }
  }
  world.form->TabImage[2].Click();
  world.GoToSentenceAndRepaint(1);
  EXPECT_EQ(FacesDrawn(world.host, f.SenChineseLabel, "这是我们的教室。"),
            std::set<std::string>{song});
}

// The label's caption as the host paints it, on white, in an image of the
// label's size.
QImage Painted(const qthost::Host& host, const ui::Label& l) {
  const QRect r = qthost::GraphicRect(l, 15);
  QImage image(r.size(), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.translate(-r.topLeft());
  qthost::PaintGraphic(p, l, *host.GraphicOf(l), 15);
  return image;
}

// A Chinese line of the full text that takes two lines shows its first line
// whole: a face whose lines are spaced closer than its glyphs are tall (AR
// PL UMing's, which "新宋体" draws in where it is installed) has each line
// start below the foot of the line above rather than over it.
TEST(FontsOnTheHost, AChineseLineOfTwoLinesShowsItsFirstLineWhole) {
  TestApplication();
  test_support::HostBenchWorld world([](app::App&) {});
  app::MainForm& f = *world.form;
  world.form->TabImage[1].Click();
  world.Repaint();
  ui::Label& zh = f.AllChineseLabel[1];
  const std::string first = "早餐从七点到十点", second = "愉快有任何需要";
  zh.SetCaption(first);
  world.Repaint();
  const double line = zh.Height();
  const QImage alone = Painted(world.host, zh);
  zh.SetAutoSize(false);
  zh.SetWordWrap(true);
  zh.SetCaption(first + " " + second);
  zh.SetWidth(zh.Width());
  zh.SetHeight(2 * line);
  world.Repaint();
  const QImage both = Painted(world.host, zh);
  ASSERT_GE(both.height(), alone.height());
  EXPECT_EQ(both.copy(0, 0, alone.width(), alone.height()), alone)
      << "face " << QFontInfo(world.host.GraphicOf(zh)->font).family().toStdString()
      << ", leading " << QFontMetricsF(world.host.GraphicOf(zh)->font).leading();
}

// The font language the learner's environment gives, read before the
// program's start-up runs.
const std::string kLearnersFontLanguage = [] {
  const char* v = std::getenv("FC_LANG");
  return v ? std::string(v) : std::string("(none)");
}();

// The program draws its Chinese in the Simplified Chinese faces whatever
// the locale, but a program it starts, here the desktop's opener for a
// file, gets the learner's own font language.
TEST(FontsOnTheHost, AProgramItStartsKeepsTheLearnersFontLanguage) {
  TestApplication();
  char folder_template[] = "/tmp/es-fc-lang-XXXXXX";
  ASSERT_NE(mkdtemp(folder_template), nullptr);
  const std::filesystem::path folder = folder_template, bin = folder / "bin";
  std::filesystem::create_directory(bin);
  const std::filesystem::path seen = folder / "seen.txt";
  {
    std::ofstream script(bin / "xdg-open");
    script << "#!/bin/sh\nprintf '%s' \"${FC_LANG-(none)}\" > '" << seen.string() << "'\n";
  }
  std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
  std::ofstream(folder / "page.html") << "x";
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", QByteArray::fromStdString(bin.string()) + ":" + path);
  platform::QtDesktop desktop(folder.string());
  EXPECT_EQ(desktop.OpenPath("page.html"), platform::OpenResult::Opened);
  qputenv("PATH", path);
  std::ifstream got(seen);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(got), std::istreambuf_iterator<char>()),
            kLearnersFontLanguage);
  std::filesystem::remove_all(folder);
}

}  // namespace
