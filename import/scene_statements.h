// The statements of a POV-Ray scene that the importer works on, found from
// the tokens alone: the object and light statements (at the top level, or
// inside a directive block such as #while, #if or #macro), every camera
// (statement or declaration, with its items), the macro calls made at the
// statement level, and where a header may go after a leading #version.
// Expressions are never read, only skipped by their brackets.
#ifndef IMPORT_SCENE_STATEMENTS_H
#define IMPORT_SCENE_STATEMENTS_H

#include <string>
#include <vector>

#include "import/scene_tokens.h"

// An object statement (sphere { }, union { }, object { Name ... }, ...) or a
// light_source { }.
class scene_object {
public:
    char kind[24] = "";     // its keyword
    char declared[64] = ""; // of object { Name ... }: Name; else empty
    int begin = 0;          // offset of the keyword
    int close = 0;          // offset of the closing brace
    int line = 1;
    char block[16] = ""; // the innermost directive block around it ("while", "if",
                         // "macro", ...), empty at the top level
};

// One item of a camera: a keyword and its value, or a run of directives.
enum camera_item_kind {
    ITEM_KEYWORD,   // location <...>, angle 30, rotate y*20, perspective ...
    ITEM_BASE,      // the camera identifier a camera starts from
    ITEM_DIRECTIVE, // #if (...), #else, #end, #declare ... between items
};

class camera_item {
public:
    int kind = ITEM_KEYWORD;
    char word[24] = "";  // the keyword, or the identifier of ITEM_BASE
    int begin = 0;       // offset of the keyword (of the identifier, the directive)
    int value_begin = 0; // the value: from here ...
    int value_end = 0;   // ... to the end of its last token (value_begin when none)
    int line = 1;
};

// A camera { } statement, or the declaration #declare NAME = camera { }.
class scene_camera {
public:
    int declared = 0;   // 1 for a declaration
    char name[64] = ""; // the declared identifier
    int begin = 0;      // offset of the camera keyword (of #declare for a declaration)
    int keyword = 0;    // offset of the camera keyword
    int open = 0;       // offset of its opening brace
    int close = 0;      // offset of its closing brace
    int line = 1;
    std::vector<camera_item> items;
};

// A macro called where a statement may stand: what it makes stays static.
class scene_call {
public:
    char name[64] = "";
    int line = 1;
    char block[16] = "";
};

// An #include of a file named by a plain string.
class scene_include {
public:
    std::string name; // the string's text
    int line = 1;
    char block[16] = "";
};

class scene_structure {
public:
    std::vector<scene_object> objects;
    std::vector<scene_camera> cameras;
    std::vector<scene_call> calls;
    std::vector<scene_include> includes;
    int header_at = 0; // offset after a #version statement that comes first, else 0
};

// 1 when word is the keyword of an object statement (sphere, union, text, ...).
int is_object_keyword(const char *word);

// Finds the statements of text (tokens from tokenize_scene).  0 done; 1 the
// structure cannot be followed (a brace or #end without its partner), with
// the reason and its line in err.
int find_statements(const std::string &text, const std::vector<scene_token> &tokens,
                    scene_structure *s, char *err, int err_size);

#endif
