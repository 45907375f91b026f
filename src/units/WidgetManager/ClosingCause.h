// Why the open forms close while the widget manager or a sub-system closes
// them: "replaced by <class>" (a newer form of the same layer), "ClearAll",
// "standby". A form that reports its end (a question waiting for its answer)
// names it; empty when no such closing runs.
#pragma once

#include <string>

namespace WidgetManager {

const std::string& ClosingCause();

// Names the cause while it lives; an outer cause already named stays.
class ClosingFor {
 public:
  explicit ClosingFor(std::string cause);
  ~ClosingFor();
  ClosingFor(const ClosingFor&) = delete;
  ClosingFor& operator=(const ClosingFor&) = delete;

 private:
  std::string saved_;
};

}  // namespace WidgetManager
