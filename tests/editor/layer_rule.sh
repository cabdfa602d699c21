#!/bin/sh
# The editor's layers run one way: a file of editor/LAYER includes headers
# of its own layer and the layers below only (document < views < commands
# < shell; editor/command_ids.h beside them).  Prints every include that
# runs up and fails when there is one.  Argument: the editor's source
# directory.
set -u
dir=$1
rank() {
    case $1 in
    document) echo 0 ;;
    views) echo 1 ;;
    commands) echo 2 ;;
    shell) echo 3 ;;
    *) echo -1 ;;
    esac
}
bad=0
for layer in document views commands shell; do
    own=$(rank $layer)
    [ -d "$dir/$layer" ] || { echo "no layer $dir/$layer"; exit 1; }
    for f in "$dir/$layer"/*.h "$dir/$layer"/*.cpp; do
        [ -f "$f" ] || continue
        for used in $(sed -n 's|^#include "editor/\([a-z_]*\)/[a-z_]*\.h".*|\1|p' "$f"); do
            if [ "$(rank "$used")" -gt "$own" ]; then
                echo "$f: $layer includes a header of $used"
                bad=1
            fi
        done
    done
done
# No source of the editor stands outside the layers.
for f in "$dir"/*.cpp; do
    [ -f "$f" ] && { echo "$f: outside the layers"; bad=1; }
done
exit $bad
