/*
 * Installs a message hook that appends each text to one shared vector.
 */
#include "tests/config/message_log.h"

#include "model/report.h"

std::vector<std::string> messages;

static void record(const char *text) { messages.push_back(text); }

void log_messages()
{
    messages.clear();
    message_fn = record;
}
