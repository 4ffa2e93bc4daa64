/// \file
/// Everything of Quilix in one include: big integers, exact fractions, the series, the
/// configuration of an evaluation, the memory budget, cancellation and the error classes.
#pragma once

#include <quilix/allocator.h>
#include <quilix/bigint.h>
#include <quilix/cancellation.h>
#include <quilix/configuration.h>
#include <quilix/errors.h>
#include <quilix/export.h>
#include <quilix/fixed_point.h>
#include <quilix/series.h>
