/// \file
/// The error classes through which the library reports failures. Callers catch by class and
/// read the message, which names the raising operation ("BigInt::Div").
#pragma once

#include <exception>
#include <string>
#include <utility>

#include <quilix/export.h>

namespace quilix {

/// The base of every error the library raises; the library never reports by return codes.
class QUILIX_API Exception : public std::exception {
 public:
  /// An error whose message is `message`.
  explicit Exception(std::string message) : message_(std::move(message)) {}
  /// The message: the qualified name of the raising operation, such as "BigInt::Div", or for
  /// a conversion the text that failed, with its control characters escaped, so that the
  /// message holds no NUL and stays on one line.
  const std::string& Message() const noexcept { return message_; }
  /// The message as a C string, valid as long as the error.
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

/// A block could not be allocated within the memory budget (<quilix/allocator.h>) or from the
/// system: "BigIntContainer::CreateNew" for a new block, "BigIntContainer::Resize" for a
/// growing one. Every block of the failed operation is released on the way out.
class QUILIX_API EOutOfMemory : public Exception {
 public:
  using Exception::Exception;
};

/// A division by zero, raised before the operation writes anything: "BigInt::Div",
/// "BigInt::NodNok" or "FixedPoint::operator /".
class QUILIX_API EDivByZero : public Exception {
 public:
  using Exception::Exception;
};

/// An evaluation stopped through its cancellation token: "Evaluation cancelled".
class QUILIX_API ECancelled : public Exception {
 public:
  using Exception::Exception;
};

/// A count outside the range an operation takes, such as a negative pass count: the message
/// names the operation and the count ("Pi: -1 is not a pass count from 0 to 2147483647").
class QUILIX_API ERangeError : public Exception {
 public:
  using Exception::Exception;
};

/// A value that cannot be converted: a text that is not a number, or a floating-point value
/// that is not finite ("FixedPoint::FixedPoint").
class QUILIX_API EConvertError : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace quilix
