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

#endif
