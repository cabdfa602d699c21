// The files a scene includes: found where POV-Ray finds them (the scene's
// directory, then POV-Ray's library path), read and followed as the scene
// is, so that a camera made in one of them is seen (and replaced in a copy
// of the file that POV-Ray finds first), and the objects made in the
// scene's own include files can be named.
#ifndef IMPORT_INCLUDE_FILES_H
#define IMPORT_INCLUDE_FILES_H

#include <string>
#include <vector>

#include "import/scene_statements.h"
#include "import/scene_tokens.h"

class scene_file {
public:
    std::string name; // the name the scene includes it by; "" for the scene itself
    std::string path; // where it was found
    int own = 0;      // 1 when found in the scene's directory
    int line = 0;     // line of the first #include of it (in the file that includes it)
    std::string text;
    std::vector<scene_token> tokens;
    scene_structure s;
    int first_camera = 0; // the index of its first camera among all files' cameras
};

// The directories POV-Ray looks in for a file after the current one: the
// scene's, then the Library_Path entries of its configuration files.
std::vector<std::string> library_dirs(const std::string &scene_dir);

// Follows the #includes of main (and of the files they include) that name
// a file by a plain string and appends every file found and readable to
// files, once each, numbering their cameras after main's.
void follow_includes(const scene_file &main, const std::vector<std::string> &dirs,
                     std::vector<scene_file> *files);

// 1 when the file holds a camera statement or declaration.
int has_cameras(const scene_file &f);

#endif
