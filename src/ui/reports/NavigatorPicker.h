#pragma once

#include <functional>
#include <string>
#include <vector>

#include "scene/Button.h"
#include "scene/Image.h"
#include "scene/Label.h"
#include "scene/Node.h"

namespace Velmora {

// One picker of the history's date navigator: a card over the screen with a
// grid of entries (days, months or years) and its accept and close buttons.
// The card's first child holds the entries in order; each entry has a marker
// as its first child and its label as its second. The selected entry is the
// one whose marker is hidden: every other one shows it.
class NavigatorPicker : public Scene::Image {
 public:
  // Entries are named <entryName><index> from 0.
  NavigatorPicker(const std::string& title, const std::string& entryName, const std::vector<std::string>& texts,
                  int columns);

  int EntryCount() const { return static_cast<int>(_entries.size()); }
  Scene::Button* Entry(int index) const { return _entries.at(static_cast<std::size_t>(index)); }
  const std::string& EntryText(int index) const;
  void SetEntryText(int index, const std::string& text);
  bool Marked(int index) const;
  // Shows or hides the entry's marker; the label of the one without reads
  // bold on the selected colour.
  void SetMarked(int index, bool marked);
  // The first entry whose marker is hidden; -1 when every one shows it.
  int FirstUnmarked() const;

  void SetOnEntry(std::function<void(int index)> onEntry) { _onEntry = std::move(onEntry); }
  void SetOnAccept(std::function<void()> onAccept) { _onAccept = std::move(onAccept); }
  void SetOnClose(std::function<void()> onClose) { _onClose = std::move(onClose); }

  // The card's height for a number of entry rows.
  static float HeightFor(int rows);

 private:
  Scene::Image* MarkerOf(int index) const;
  Scene::Label* LabelOf(int index) const;

  std::vector<Scene::Button*> _entries;
  std::function<void(int)> _onEntry;
  std::function<void()> _onAccept;
  std::function<void()> _onClose;
};

}  // namespace Velmora
