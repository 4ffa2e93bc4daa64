#!/usr/bin/env python3
"""Writes the committed seed corpus of the fuzz targets into fuzz/corpus/<target>/.

The byte layouts mirror the decoders in operand_words.h, engines_fuzz.cpp, fraction_fuzz.cpp,
kernels_fuzz.cpp and gcd_fuzz.cpp: each seed names one or a few operations on operands of the
shapes that matter (zeros, the most negative value of a word count, powers of two and their
neighbours, extra sign words), so that every operation is reached from the first run.
Deterministic: rerunning rewrites the same files.
"""

import pathlib
import random
import struct

ROOT = pathlib.Path(__file__).resolve().parent / "corpus"


def u32(v):
    return struct.pack("<I", v & 0xFFFFFFFF)


def u64(v):
    return struct.pack("<Q", v & 0xFFFFFFFFFFFFFFFF)


# Operand shapes (operand_words.h). `words` is the body's word count, `extra` the sign words.
def zero(words=1, extra=0):
    return bytes([0 | extra << 3, words - 1])


def most_negative(words=1, extra=0):
    return bytes([1 | extra << 3, words - 1])


def small(value, words=1, extra=0):
    return bytes([2 | extra << 3, words - 1]) + u32(value)


def power_of_two(bit, words, minus_one=False, negate=False, extra=0):
    h = 3 | extra << 3 | (0x20 if minus_one else 0) | (0x40 if negate else 0)
    return bytes([h, words - 1]) + u32(bit)


def word_by_word(values, extra=0):
    """values: ints, or the names 'ones', 'zero', 'min', 'max' for the one-byte codes."""
    out = bytearray([4 | extra << 3, len(values) - 1])
    codes = {"ones": 0, "zero": 1, "min": 2, "max": 3}
    for v in values:
        if isinstance(v, str):
            out.append(codes[v])
        elif 0 <= v < 32:
            out.append(4 | v << 3)
        else:
            out.append(5)
            out += u32(v)
    return bytes(out)


def random_words(rng, n, extra=0):
    pool = ["ones", "zero", "min", "max"]
    return word_by_word(
        [rng.choice(pool) if rng.random() < 0.3 else rng.getrandbits(32) for _ in range(n)], extra)


def slots(x, y=0, z=0, d=0):
    return bytes([x | y << 2 | z << 4 | d << 6])


# ---- engines_fuzz -------------------------------------------------------------------------

E_OPS = [
    "copy", "product", "product64", "product32", "mul_assign", "mul_assign64", "mul_assign32",
    "div", "div_assign", "div_exact", "gcd", "gcd_common", "to_string", "pow10", "factorial",
    "mul_pow10", "add_assign", "sub_assign", "sum", "difference", "shl", "shl_assign", "shr",
    "neg_abs", "compare", "assign_int", "from_double", "assign_double", "fresh", "near_multiple",
    "order", "div_mod", "parse_text", "parse_bytes", "to_int64", "to_double", "assign_int64",
    "from_unsigned", "product_unsigned",
]


def e_step(name, x=0, y=1, z=2, d=3, arg=b""):
    return bytes([E_OPS.index(name)]) + slots(x, y, z, d) + arg


def e_case(operands, steps, shared=False):
    assert len(operands) == 4
    return bytes([1 if shared else 0]) + b"".join(operands) + b"".join(steps)


def engines_seeds(rng):
    edge = [
        most_negative(1), most_negative(3), most_negative(2, extra=1), zero(3),
        small(1), small(0xFFFFFFFF, words=1, extra=2), small(10), small(0x7FFFFFFF),
        power_of_two(31, 1), power_of_two(63, 2, minus_one=True), power_of_two(32, 3, negate=True),
        power_of_two(95, 3, minus_one=True, negate=True),
        word_by_word(["ones", "ones", "zero"]), word_by_word([0x12345678, "min"], extra=2),
    ]
    mixed = [random_words(rng, n, extra=rng.randrange(3)) for n in (1, 2, 3, 5, 8, 13, 24)]
    seeds = {}

    def operands(k):
        pool = edge + mixed
        return [pool[(k + i * 5) % len(pool)] for i in range(4)]

    two_operand = ["product", "mul_assign", "div", "div_assign", "div_exact", "gcd", "gcd_common",
                   "add_assign", "sub_assign", "sum", "difference", "compare"]
    for k, name in enumerate(two_operand):
        steps = [e_step(name, 0, 1, 2, 3), e_step(name, 1, 2, 3, 0), e_step(name, 2, 2, 0, 1)]
        seeds[f"{name}"] = e_case(operands(k), steps)
        seeds[f"{name}_shared"] = e_case(operands(k + 3), [e_step(name, 0, 1, 2, 3)], shared=True)
    seeds["product_by_words"] = e_case(
        operands(1), [e_step("product64", arg=u64(-(1 << 63))),
                      e_step("product64", 1, d=2, arg=u64(0xFFFFFFFF00000001)),
                      e_step("product32", 2, d=0, arg=u32(-(1 << 31))),
                      e_step("mul_assign64", 3, arg=u64(10**18)),
                      e_step("mul_assign32", 0, arg=u32(-7))])
    seeds["long_products"] = e_case(
        [random_words(rng, 64), random_words(rng, 32), random_words(rng, 40, extra=3), small(3)],
        [e_step("product", 0, 3, d=3), e_step("product", 1, 2, d=0), e_step("div", 0, 1, 3, 2)])
    seeds["text"] = e_case(operands(2), [e_step("to_string", x) for x in range(4)])
    seeds["text_long"] = e_case(
        [random_words(rng, 16), most_negative(16), power_of_two(200, 8, minus_one=True), zero(9)],
        [e_step("to_string", x) for x in range(4)])
    seeds["powers"] = e_case(
        operands(4), [e_step("pow10", d=0, arg=bytes([4 + 19])), e_step("pow10", d=1, arg=bytes([0])),
                      e_step("pow10", d=2, arg=bytes([255])),
                      e_step("factorial", d=3, arg=bytes([4 + 34])),
                      e_step("factorial", d=0, arg=bytes([2])),
                      e_step("mul_pow10", 1, d=2, arg=bytes([1])),
                      e_step("mul_pow10", 3, d=1, arg=bytes([0])),
                      e_step("mul_pow10", 0, d=0, arg=bytes([23]))])
    seeds["shifts"] = e_case(
        operands(5), [e_step("shl", 0, d=1, arg=bytes([31, 0])), e_step("shl", 1, d=2, arg=bytes([0, 1])),
                      e_step("shl_assign", 2, arg=bytes([1, 0])),
                      e_step("shr", 3, d=0, arg=bytes([33, 0])),
                      e_step("shr", 1, d=3, arg=bytes([200, 3])),
                      e_step("neg_abs", 0, d=1, arg=bytes([1])),
                      e_step("neg_abs", 2, d=3, arg=bytes([0]))])
    seeds["assignments"] = e_case(
        operands(6), [e_step("assign_int", 0, arg=u32(-1)), e_step("assign_int", 1, arg=u32(5)),
                      e_step("from_double", d=2, arg=struct.pack("<d", 123.456)),
                      e_step("from_double", d=3, arg=struct.pack("<d", -1.0e300)),
                      e_step("assign_double", 0, arg=struct.pack("<d", 2.0**70 + 2.0**20)),
                      e_step("copy", 0, d=1), e_step("add_assign", 1, 1),
                      e_step("fresh", d=2, arg=most_negative(4, extra=1))])
    seeds["exact_quotients"] = e_case(
        [power_of_two(64, 3), random_words(rng, 6), random_words(rng, 2), small(1, words=2)],
        [e_step("div_exact", 0, 1), e_step("div_exact", 1, 2), e_step("div_exact", 3, 1),
         e_step("div", 0, 3, 2, 1)])
    seeds["gcd_near_words"] = e_case(
        [small(0x7FFFFFFF), small(1), power_of_two(63, 2, minus_one=True), small(3)],
        [e_step("gcd", 0, 1), e_step("gcd", 1, 0), e_step("gcd", 2, 3), e_step("gcd", 0, 0),
         e_step("gcd_common", 2, 3, 0)])
    def near(y, k, plus_y=False, e=0, negate=False):
        flags = (1 if plus_y else 0) | (e + 1) << 1 | (8 if negate else 0)
        return e_step("near_multiple", 0, y, 0, 3, bytes([k, flags]))

    near_operands = [small(1), small(3), power_of_two(40, 2, minus_one=True), random_words(rng, 3)]
    for k, steps in enumerate([[near(0, 30, e=1), near(0, 31, e=-1)],
                               [near(1, 29, plus_y=True), near(1, 28, e=1)],
                               [near(2, 23, plus_y=True, e=-1, negate=True)],
                               [near(3, 33), near(3, 1, plus_y=True, e=1)]]):
        seeds[f"near_multiples_{k}"] = e_case(near_operands, steps)
    seeds["division_by_zero"] = e_case(
        [small(7), zero(3), most_negative(1), small(2)],
        [e_step("div", 0, 1, 2, 3), e_step("div_assign", 0, 1), e_step("gcd", 0, 1),
         e_step("div_exact", 0, 1)])
    seeds["growth_chain"] = e_case(
        [most_negative(1), most_negative(1), small(0xC0000000), small(2)],
        [e_step("sum", 2, 2, d=0), e_step("neg_abs", 0, d=1, arg=bytes([1])),
         e_step("product", 1, 1, d=2), e_step("sub_assign", 2, 0), e_step("div", 2, 3, 0, 1),
         e_step("to_string", 2), e_step("compare", 0, 2)])
    # The value interface: orders of equal values in other word counts, the remainder's sign
    # under each sign of the divisor, texts in and back, and conversions at their range ends.
    value_operands = [small(7, words=1, extra=2), small(7), most_negative(2),
                      power_of_two(63, 3, minus_one=True)]
    seeds["value_orders"] = e_case(value_operands, [
        e_step("order", 0, 1), e_step("order", 2, 3), e_step("order", 3, 2),
        e_step("neg_abs", 2, d=1, arg=bytes([0])), e_step("order", 1, 2)])
    seeds["value_div_mod"] = e_case([small(-7), small(2), small(-2), most_negative(3)], [
        e_step("div_mod", 0, 1, d=3), e_step("div_mod", 0, 2, d=3), e_step("div_mod", 3, 2, d=0),
        e_step("div_mod", 1, 3, d=2)])
    seeds["value_texts"] = e_case(value_operands, [
        e_step("parse_text", x, d=(x + 1) % 4) for x in range(4)] + [
        e_step("parse_bytes", d=0, arg=bytes([5, 10, 11, 12, 13, 14])),
        e_step("parse_bytes", d=1, arg=bytes([20] + [9] * 20)),
        e_step("parse_bytes", d=2, arg=bytes([0]))])
    seeds["value_conversions"] = e_case(
        [power_of_two(63, 2, minus_one=True), power_of_two(63, 3), power_of_two(53, 2, minus_one=True),
         power_of_two(1024, 33, minus_one=True)],
        [e_step("to_int64", x) for x in range(4)] + [e_step("to_double", x) for x in range(4)] + [
            e_step("assign_int64", 0, arg=u64(-(1 << 63))),
            e_step("from_unsigned", d=1, arg=u64(1 << 63)),
            e_step("product_unsigned", 2, d=3, arg=u64(0xFFFFFFFFFFFFFFFF))])
    return seeds


# ---- fraction_fuzz ------------------------------------------------------------------------

F_OPS = [
    "copy", "sum", "difference", "product", "quotient", "add_assign", "sub_assign", "mul_assign",
    "div_assign", "pow", "mul_pow2", "abs", "to_string", "simplify", "threshold", "fresh",
    "from_real", "series", "order", "parse_text", "parse_bytes", "lowest_terms", "rounded_text",
]
THRESHOLDS = [0, 3, 4, 8, 64, 512]


def f_step(name, x=0, y=1, d=2, arg=b""):
    return bytes([F_OPS.index(name), x | y << 2 | d << 4]) + arg


def fraction(numerator, denominator):
    return numerator + denominator


def f_case(threshold, fractions, steps):
    assert len(fractions) == 3
    return bytes([THRESHOLDS.index(threshold)]) + b"".join(fractions) + b"".join(steps)


def real(significand_bits, exponent):
    return u64(significand_bits) + bytes([exponent + 40])


def series(which, passes, numerator, denominator):
    return bytes([["sin", "cos", "arctan", "pi"].index(which), passes]) + numerator + denominator


def fraction_seeds(rng):
    values = [
        fraction(small(1), small(2)), fraction(small(1), small(3)), fraction(small(6), small(4)),
        fraction(small(-6), small(4)), fraction(zero(2), small(4)),
        fraction(most_negative(1), small(1)), fraction(small(2), most_negative(2)),
        fraction(power_of_two(40, 2), small(10**9 + 7)),
        fraction(random_words(rng, 3), random_words(rng, 2)),
        fraction(random_words(rng, 8, extra=1), power_of_two(100, 4, minus_one=True)),
        fraction(small(22), small(7, words=2)), fraction(small(1, words=2), small(7, words=3)),
    ]
    seeds = {}
    arithmetic = ["sum", "difference", "product", "quotient", "add_assign", "sub_assign",
                  "mul_assign", "div_assign"]
    for k, name in enumerate(arithmetic):
        for threshold in (0, 4, 512):
            picks = [values[(k + i * 4 + threshold) % len(values)] for i in range(3)]
            steps = [f_step(name, 0, 1, 2), f_step(name, 2, 2, 1), f_step("to_string", 2)]
            seeds[f"{name}_{threshold}"] = f_case(threshold, picks, steps)
    seeds["powers"] = f_case(3, values[:3], [
        f_step("pow", 0, d=1, arg=bytes([3 + 2])), f_step("pow", 1, d=2, arg=bytes([3 - 2])),
        f_step("pow", 2, d=0, arg=bytes([3])), f_step("mul_pow2", 0, d=1, arg=bytes([2])),
        f_step("mul_pow2", 1, d=1, arg=bytes([40])), f_step("abs", 1, d=2),
        f_step("to_string", 1)])
    seeds["zero_divisors"] = f_case(512, [values[4], values[0], values[5]], [
        f_step("quotient", 1, 0, 2), f_step("div_assign", 1, 0), f_step("pow", 0, d=1, arg=bytes([2])),
        f_step("to_string", 0)])
    seeds["thresholds"] = f_case(8, [values[9], values[10], values[11]], [
        f_step("simplify", 0), f_step("threshold", arg=bytes([0])), f_step("simplify", 1),
        f_step("product", 0, 1, 2), f_step("threshold", arg=bytes([5])), f_step("sum", 2, 2, 0),
        f_step("to_string", 0)])
    seeds["fresh_and_reals"] = f_case(4, [values[1], values[6], values[7]], [
        f_step("fresh", d=0, arg=fraction(most_negative(3), small(9))),
        f_step("from_real", d=1, arg=real(0x0003FC504816F007, -4)),
        f_step("from_real", d=2, arg=real(0x8000000000000001, 20)),
        f_step("sum", 0, 1, 2), f_step("copy", 2, d=0), f_step("to_string", 0)])
    seeds["text_long"] = f_case(512, [values[11], values[9], values[8]],
                                [f_step("to_string", x) for x in range(3)])
    for which, passes, threshold in [("sin", 4, 512), ("cos", 6, 64), ("arctan", 5, 8),
                                     ("pi", 8, 512), ("pi", 3, 0), ("sin", 2, 0)]:
        seeds[f"series_{which}_{passes}_{threshold}"] = f_case(threshold, values[:3], [
            f_step("series", d=0, arg=series(which, passes, small(1), small(8))),
            f_step("series", d=1, arg=series(which, passes // 2, small(-3), small(2)))])
    seeds["value_interface"] = f_case(512, [values[2], values[3], values[7]], [
        f_step("order", 0, 1), f_step("order", 0, 0), f_step("lowest_terms", 0, d=1),
        f_step("order", 0, 1), f_step("rounded_text", 2, arg=bytes([7])),
        f_step("rounded_text", 1, arg=bytes([0])), f_step("parse_text", 2, d=0),
        f_step("parse_bytes", d=1, arg=bytes([6, 1, 10, 2, 3, 12, 5])),
        f_step("parse_bytes", d=2, arg=bytes([3, 12, 13, 1]))])
    return seeds


# ---- cli_options_fuzz ---------------------------------------------------------------------

def cli_seeds():
    lines = [
        ["pi"], ["sin", "--passes", "3"], ["cos", "--argument=-0.5", "--json"],
        ["arctan", "--argument", "1", "--passes=1000", "--threshold", "0"],
        ["pi", "--passes", "2147483647"], ["pi", "--passes", "2147483648"],
        ["pi", "--threshold=4294967295"], ["pi", "--threshold", "4294967296"],
        ["pi", "--memory-limit", "64M"], ["pi", "--memory-limit=0"],
        ["pi", "--memory-limit", "18446744073709551615"], ["pi", "--memory-limit", "17179869184G"],
        ["sin", "--engine", "plain"], ["sin", "--engine=fast", "--engine=plain"],
        ["--help"], ["pi", "--version"], ["--json=yes", "pi"], ["sin", "cos"], ["tan"],
        ["sin", "--argument", "1e5"], ["sin", "--argument", "." + "9" * 400],
        ["sin", "--argument", "9" * 320], ["sin", "--argument", "-"], ["pi", "--passes"],
        ["pi", "-p", "5"], ["p\xc3\xaf"], [""], ["pi", "--passes", "\x1b[31m"],
    ]
    return {f"line_{i:02d}": b"\0".join(w.encode("latin-1") for w in line)
            for i, line in enumerate(lines)}


# series_fuzz.cpp: function, threshold index, numerator word and shift, denominator word and
# shift, numerator words, denominator words, passes (two bytes).
def direct_series(function, threshold_index, numerator, denominator, passes, words=1,
                  denominator_words=1):
    return (bytes([function, threshold_index]) + u32(numerator) + bytes([0]) + u32(denominator) +
            bytes([0, words - 1, denominator_words - 1]) + struct.pack("<H", passes))


def series_seeds():
    cases = {
        "pi_512_300": direct_series(3, 6, 0, 1, 300),
        "pi_0_40": direct_series(3, 0, 0, 1, 40),
        "arctan_fifth_64_120": direct_series(2, 4, 1, 5, 120),
        "arctan_unreduced_512_260": direct_series(2, 6, 1244, 10000, 260),
        "arctan_two_words_8_30": direct_series(2, 3, 1, 7, 30, words=2),
        "sin_half_3_60": direct_series(0, 1, 5, 10, 60),
        "sin_minus_one_128_80": direct_series(0, 5, -1, 1, 80),
        "cos_unreduced_512_280": direct_series(1, 6, 1244, 10000, 280),
        "cos_large_0_30": direct_series(1, 0, 29, 4, 30),
        # The size walk under large thresholds, a zero argument, a denominator in two words.
        "pi_99999_300": direct_series(3, 8, 0, 1, 300),
        "arctan_fifth_4096_280": direct_series(2, 7, 1, 5, 280),
        "sin_half_99999_200": direct_series(0, 8, 1, 2, 200),
        "sin_zero_512_40": direct_series(0, 6, 0, 3, 40),
        "arctan_zero_64_60": direct_series(2, 4, 0, 7, 60, words=2),
        "arctan_wide_denominator_512_200": direct_series(2, 6, 3, 8, 200, denominator_words=2),
    }
    return cases


# ---- kernels_fuzz -------------------------------------------------------------------------
# pair, length (u32), first operand, shape of the second [, its operand]; or the division, the
# exact division or the decimal parsing, past the pairs. An operand is a seed (u64) then its kind: 0 random, 1 all ones, 2 top bit, 3 runs of
# zeros and ones.


def k_operand(seed, kind):
    return u64(seed) + bytes([kind])


def kernels_seeds():
    cases = {}
    names = [
        "karatsuba", "toom3", "toom4", "ntt", "unbalanced", "mul", "unbalanced_ntt", "ntt_short",
        "ntt_vector", "mul_vector",
    ]
    for pair, name in enumerate(names):
        for length in (0, 1 << 20):
            cases[f"{name}_square_{length}"] = (
                bytes([pair]) + u32(length) + k_operand(pair, 0) + bytes([0])
            )
            cases[f"{name}_balanced_ones_{length}"] = (
                bytes([pair]) + u32(length + 7) + k_operand(1, 1) + bytes([1]) + k_operand(2, 3)
            )
        cases[f"{name}_shorter_top_bit"] = (
            bytes([pair]) + u32(12345) + k_operand(3, 2) + bytes([2, 40]) + k_operand(4, 0)
        )
        cases[f"{name}_unbalanced"] = (
            bytes([pair]) + u32(999) + k_operand(5, 0) + bytes([3]) + u32(77) + k_operand(6, 1)
        )
    # Division (after the pairs): range (0 the divisors filling a power of two limbs), divisor
    # length, divisor, quotient length, quotient, remainder.
    divisions = ((1, 4000, 20000), (1, 12000, 3), (1, 0, 0), (0, 192, 8000))
    for i, (wide, length, quotient) in enumerate(divisions):
        cases[f"division_{i}"] = (
            bytes([len(names), wide])
            + u32(length)
            + k_operand(10 + i, i % 4)
            + u32(quotient)
            + k_operand(20 + i, 0)
            + k_operand(30 + i, 1)
        )
    # Exact division (after the division): quotient length past 4000 words, quotient, divisor
    # length, divisor, shift (0 to shift by the next byte's bits).
    exact = ((12385, 16383, b"\x01"), (28769, 32767, b"\x01"), (4000, 2, b"\x00\x25"))
    for i, (length, divisor, shift) in enumerate(exact):
        cases[f"exact_{i}"] = (
            bytes([len(names) + 1])
            + u32(length)
            + k_operand(40 + i, 0)
            + u32(divisor)
            + k_operand(50 + i, i % 4)
            + shift
        )
    # Decimal parsing (after the exact division): length past half the switch point, seed, kind
    # (0 random, 1 nines, 2 a one and zeros, 3 runs).
    for kind, length in ((0, 3000), (1, 9000), (2, 20000), (3, 37000)):
        cases[f"parse_{kind}"] = bytes([len(names) + 2]) + u32(length) + u64(60 + kind) + bytes([kind])
    return cases


# gcd_fuzz.cpp: length, share index, words shorter, the three kinds, the seed.
def gcd_case(words, share_index, shorter, kinds, seed):
    return u32(words - 1) + bytes([share_index, shorter]) + bytes(kinds) + u64(seed)


def gcd_seeds():
    return {
        "random_700": gcd_case(700, 0, 0, (0, 0, 0), 1),
        "random_unbalanced_400": gcd_case(400, 0, 120, (0, 0, 0), 2),
        "half_runs_600": gcd_case(600, 1, 3, (1, 1, 1), 3),
        "common_90_800": gcd_case(800, 2, 0, (0, 0, 0), 4),
        "common_99_long_quotient_800": gcd_case(800, 3, 200, (0, 0, 0), 5),
        "common_999_runs_800": gcd_case(800, 4, 1, (1, 0, 1), 6),
        "all_ones_300": gcd_case(300, 0, 7, (2, 2, 2), 7),
    }


def write(target, seeds):
    folder = ROOT / target
    folder.mkdir(parents=True, exist_ok=True)
    for old in folder.iterdir():
        old.unlink()
    for name, data in seeds.items():
        (folder / name).write_bytes(data)


def main():
    rng = random.Random(20261218)
    write("engines_fuzz", engines_seeds(rng))
    write("fraction_fuzz", fraction_seeds(rng))
    write("series_fuzz", series_seeds())
    write("kernels_fuzz", kernels_seeds())
    write("gcd_fuzz", gcd_seeds())
    write("cli_options_fuzz", cli_seeds())


if __name__ == "__main__":
    main()
