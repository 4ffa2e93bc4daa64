// The error classes through which the library and the shell report failures. Callers catch by
// class and read the message, which names the raising operation ("BigInt::Div").
#pragma once

#include <exception>
#include <string>

namespace quilix {

class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const std::string& Message() const noexcept { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

class EOutOfMemory : public Exception {
 public:
  using Exception::Exception;
};

class EDivByZero : public Exception {
 public:
  using Exception::Exception;
};

// An evaluation stopped through its cancellation token.
class ECancelled : public Exception {
 public:
  using Exception::Exception;
};

class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace quilix
