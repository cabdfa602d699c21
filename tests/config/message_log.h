// The messages the code under test sent to the editor's message line.
#ifndef TESTS_CONFIG_MESSAGE_LOG_H
#define TESTS_CONFIG_MESSAGE_LOG_H

#include <string>
#include <vector>

extern std::vector<std::string> messages;

// Connects the model's message hook to the log and empties it.
void log_messages();

#endif
