// Fuzz target: any text as a scene for the importer.  The tokenizer, the
// statements, the probe (which must keep every line of the scene where it
// was), the template and POV-Ray's output read back: nothing may read
// outside the text or fail to end.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "import/probe.h"
#include "import/project_writer.h"
#include "import/scene_statements.h"
#include "import/scene_tokens.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::string text(reinterpret_cast<const char *>(data), size);
    probe_result r;
    read_probe_output(text, 4, "velto-probe.pov", "/scene.pov", &r);
    std::vector<scene_token> tokens;
    int bad_line = 0;
    if (tokenize_scene(text, &tokens, &bad_line)) return 0;
    scene_structure s;
    char why[200];
    if (find_statements(text, tokens, &s, why, (int)sizeof why)) return 0;
    std::string probe = probe_text(text, tokens, s, 1, 0, 1);
    std::string body = probe.substr(0, probe.rfind("\n#debug"));
    if (std::count(body.begin(), body.end(), '\n') != std::count(text.begin(), text.end(), '\n'))
        abort(); // the probe moved the scene's lines
    import_plan plan;
    plan.stem = "scene";
    for (size_t i = 0; i < s.objects.size() && i < 50; i++) {
        if (s.objects[i].block[0]) continue;
        import_object o;
        o.statement = (int)i;
        snprintf(o.name, sizeof o.name, "object_%d", (int)i);
        plan.objects.push_back(o);
    }
    plan.have_keys = 1;
    template_text(text, tokens, s, plan);
    include_copy_text(text, s);
    return 0;
}
