// The process locale switched to one with a decimal comma for the life of the object, and back
// after. scripts/install-deps.sh generates de_DE.UTF-8, so a missing locale fails the test that
// asked for it instead of skipping it.
#pragma once

#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <string>

namespace quilix::test {

class CommaLocale {
 public:
  CommaLocale() {
    if (const char* current = std::setlocale(LC_ALL, nullptr)) {
      previous_ = current;
    }
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "ru_RU.UTF-8"}) {
      if (std::setlocale(LC_ALL, name) != nullptr) {
        name_ = name;
        break;
      }
    }
  }
  ~CommaLocale() { std::setlocale(LC_ALL, previous_ ? previous_->c_str() : "C"); }
  CommaLocale(const CommaLocale&) = delete;
  CommaLocale& operator=(const CommaLocale&) = delete;

  // Success when a decimal-comma locale is in force; the message says how to get one.
  ::testing::AssertionResult Active() const {
    if (name_ == nullptr) {
      return ::testing::AssertionFailure()
             << "no locale with a decimal comma is installed: scripts/install-deps.sh generates "
                "de_DE.UTF-8, or run as root: localedef -i de_DE -f UTF-8 de_DE.UTF-8";
    }
    if (std::string(std::localeconv()->decimal_point) != ",") {
      return ::testing::AssertionFailure() << name_ << " has no decimal comma";
    }
    return ::testing::AssertionSuccess() << name_;
  }

 private:
  std::optional<std::string> previous_;
  const char* name_ = nullptr;
};

}  // namespace quilix::test
