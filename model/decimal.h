// Conversion of decimal numbers read from the text files.
#ifndef MODEL_DECIMAL_H
#define MODEL_DECIMAL_H

// The same value and end as std::strtod(text, end) in the "C" locale.
// Plain decimal numbers (an optional sign, digits with an optional point,
// an optional exponent) of at most 19 significant digits whose value is
// an exact integer times a power of ten up to 10^22 are converted here
// directly, with one correctly rounded operation, which gives strtod's
// own result; everything else (more digits, larger exponents, "inf",
// "nan", hexadecimal numbers, no number at all) goes to strtod.
double decimal_to_double(const char *text, char **end);

// Writes v as std::snprintf(out, size, "%f", (double)v) does (six decimals,
// rounded to nearest, ties to even, a minus sign for every negative value
// and for -0) and returns the same length.  Values below 2^31 in size are
// converted here with integer arithmetic on the float's exact value;
// larger and non-finite ones by snprintf.
int float_to_fixed(float v, char *out, int size);

#endif
