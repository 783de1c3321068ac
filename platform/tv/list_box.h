#pragma once

#include <string>
#include <vector>

#include "platform/tv/list_viewer.h"

namespace tv {

// A list viewer over a list of texts. Its data is the focused index.
class ListBox : public ListViewer {
 public:
  ListBox(const Rect& bounds, ScrollBar* v_bar);

  void NewList(std::vector<std::string> items);
  const std::vector<std::string>& list() const { return items_; }
  std::string GetText(int item, int max_len) const override;
  std::optional<DataField> GetData() const override {
    return DataField{static_cast<uint16_t>(focused())};
  }
  bool SetData(const DataField& field) override;

 private:
  std::vector<std::string> items_;
};

}  // namespace tv
