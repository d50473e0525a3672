#pragma once

#include <picojson.h>

#include <cstddef>
#include <string>

// Reads JSON that comes from outside the program: answers of the servers and stored save texts. Arrays and
// objects together may nest at most kMaxJsonDepth deep, and every number must fit a double; anything else
// is a parse error, reported like picojson's own, never an exception or a stack overflow.
inline constexpr std::size_t kMaxJsonDepth = 32;

// The error text, empty when `text` parsed into `out`. What follows the first value is ignored.
std::string parseJsonText(picojson::value& out, const std::string& text);
