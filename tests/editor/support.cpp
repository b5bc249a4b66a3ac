/*
 * Drives an effect and its editor in process and turns what the panel shows and reports into
 * values a test can compare. SetUp builds the clock, folder and effect, then opens the panel;
 * TearDown undoes this in reverse. Mouse helpers go through the scripted input, which lives only
 * while the panel is open, whereas automation, MIDI and audio go straight to the effect. Edits
 * that reach the host are read back with edits() and compared with lists built by bracketed,
 * within and join.
 */
#include "tests/editor/support.h"

#include <cstdlib>
#include <stdexcept>

#include "effect/params.h"
#include "host/eventlist.h"

namespace qrv::editor::test {

int imageOf(const CControl* c, int images) {
  // Adding 0.5 before truncating rounds to the nearest image: with 13 images, a value of 0.3 gives
  // 3.6 + 0.5, so image 4.
  return static_cast<int>(static_cast<float>(images - 1) * c->getValue() + 0.5f);
}

std::string readoutText(const Editor& e) {
  const auto position = [&](long tag) -> std::string {
    if (tag == kTagLcdLead) {
      // Image 0 is blank, so digits sit one image late: image 4 reads '3'. Only this leading strip
      // has the two sign images after '9'.
      const int k = imageOf(e.control(tag), 13);
      if (k == 0) return " ";
      if (k == 11) return "-";
      if (k == 12) return "+";
      return std::string(1, static_cast<char>('0' + k - 1));
    }
    const int k = imageOf(e.control(tag), 11);
    return k == 0 ? " " : std::string(1, static_cast<char>('0' + k - 1));
  };
  const auto lit = [&](long tag, const char* text) {
    // An unlit point or mark adds nothing, not even a space, so the text's length varies.
    return imageOf(e.control(tag), 2) == 1 ? std::string(text) : std::string();
  };
  return position(kTagLcdLead) + lit(kTagLcdPoint1, ".") + lit(kTagLcdMark1, "|") +
         position(kTagLcdDigit1) + lit(kTagLcdPoint2, ".") + lit(kTagLcdMark2, "|") +
         position(kTagLcdDigit2) + lit(kTagLcdPoint3, ".") + lit(kTagLcdMark3, "|") +
         position(kTagLcdDigit3);
}

std::vector<HostEvent> bracketed(int index, float value) {
  return {began(index), automated(index, value), ended(index)};
}

std::vector<HostEvent> within(long tag, const std::vector<HostEvent>& inside) {
  std::vector<HostEvent> out{began(static_cast<int>(tag))};
  out.insert(out.end(), inside.begin(), inside.end());
  out.push_back(ended(static_cast<int>(tag)));
  return out;
}

std::vector<HostEvent> join(std::initializer_list<std::vector<HostEvent>> parts) {
  std::vector<HostEvent> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

void EditorTest::SetUp() {
  clock = std::make_unique<gui::FakeClock>(100000);
  // The folder must exist before the effect is made, so that no stored defaults are picked up.
  home = std::make_unique<TempHome>();
  host.setNoTimeInfo();
  host.setOutputLatency(1);  // the meters see a block's peak at once
  makeEffect();
  openPanel();
}

void EditorTest::TearDown() {
  deleteEffect();
  home.reset();
  clock.reset();
}

void EditorTest::makeEffect() {
  deleteEffect();
  effect = host::createAttached<QRV>(host);
  effect->setSampleRate(44100.f);
  effect->setBlockSize(256);
  effect->resume();
  editor = dynamic_cast<Editor*>(effect->getEditor());
  ASSERT_NE(editor, nullptr);
}

void EditorTest::deleteEffect() {
  if (!effect) return;
  // The panel and the host's hold on the AEffect must go while the effect still exists; editor is
  // a plain pointer obtained from it, so it is cleared last.
  closePanel();
  host.detach(effect->getAeffect());
  effect.reset();
  editor = nullptr;
}

void EditorTest::openPanel() {
  ASSERT_TRUE(editor->open(nullptr));
  input = std::make_unique<gui::ScriptedInput>(editor->getFrame()->platformFrame());
  idle();  // drawn once, as a host's first idle call does
  clearHostLog();
}

void EditorTest::closePanel() {
  // The input was built on the frame's platform frame, so it goes before the frame closes. Without
  // an open frame this does nothing more, so repeated calls are fine.
  input.reset();
  if (editor && editor->getFrame()) editor->close();
}

CControl& EditorTest::at(long tag) const {
  CControl* c = editor ? editor->control(tag) : nullptr;
  if (!c) throw std::logic_error("no control of tag " + std::to_string(tag));
  return *c;
}

void EditorTest::click(long tag, unsigned modifiers) { clickAt(centre(tag), modifiers); }

void EditorTest::clickAt(const CPoint& where, unsigned modifiers) {
  input->move(where);
  input->click(where, gui::kMouseLeft, modifiers);
}

void EditorTest::hover(const CPoint& where) { input->move(where); }

void EditorTest::drag(long tag, CCoord dx, CCoord dy, int steps, unsigned modifiers) {
  const CPoint from = centre(tag);
  input->move(from);
  input->press(from, gui::kMouseLeft, modifiers);
  // Moves are spaced evenly and the last lands on the release point: dx = 12 in 4 steps gives 3,
  // 6, 9, 12.
  for (int i = 1; i <= steps; ++i)
    input->move(CPoint(from.x + dx * i / steps, from.y + dy * i / steps), modifiers);
  input->release(CPoint(from.x + dx, from.y + dy), modifiers);
}

void EditorTest::fromHost(int index, float value) {
  AEffect* a = effect->getAeffect();
  a->setParameter(a, index, value);
}

void EditorTest::agreeSides() {
  const int pairs[][2] = {
      {kDlyLFb, kDlyRFb},         {kDlyLFbPan, kDlyRFbPan}, {kDlyLFbInv, kDlyRFbInv},
      {kDlyLDlyInv, kDlyRDlyInv}, {kDlyLMode, kDlyRMode},   {kDlyLRange, kDlyRRange},
      {kDlyLNum, kDlyRNum},       {kDlyLDen, kDlyRDen},     {kDlyLTime, kDlyRTime}};
  for (const auto& p : pairs) {
    const float v = effect->getParameter(p[0]);
    // Pan is mirrored, so 0.25 on the left becomes 0.75 on the right.
    fromHost(p[1], p[1] == kDlyRFbPan ? 1.f - v : v);
  }
}

void EditorTest::controlChange(int cc, int value) {
  host::EventList events{
      {{0, 0xB0, static_cast<std::uint8_t>(cc), static_cast<std::uint8_t>(value)}}};
  effect->processEvents(events.get());
}

void EditorTest::process(float level, int frames) {
  // Both inputs share this buffer. Keep frames within the block size of 256 set in makeEffect.
  std::vector<float> in(static_cast<std::size_t>(frames), level);
  std::vector<float> outL(in.size()), outR(in.size());
  float* inputs[2] = {in.data(), in.data()};
  float* outputs[2] = {outL.data(), outR.data()};
  effect->processReplacing(inputs, outputs, frames);
}

std::vector<HostEvent> EditorTest::edits() const {
  std::vector<HostEvent> out;
  for (const HostEvent& e : host.events()) {
    if (e.kind == HostEvent::Kind::Automate || e.kind == HostEvent::Kind::BeginEdit ||
        e.kind == HostEvent::Kind::EndEdit)
      out.push_back(e);
  }
  return out;
}

}  // namespace qrv::editor::test
