#pragma once
// The shape a document must have for the data it holds. The readers take a
// member of the wrong type as its default and the writers replace it, so a
// document whose "Device" is a string would be re-seeded over the user's
// settings without a word; a document that does not match its shape is
// damaged instead (see document_file.h).
//
// A shape is itself a JSON value: an object names the members that must be
// objects or arrays of their own shape; an array's one element is the shape
// of every element; null allows anything. A null value matches every shape
// (a member that is absent or null holds nothing to lose).

#include <json/json.h>

bool DocumentMatchesShape(const Json::Value& value, const Json::Value& shape);

// The documents of the program that hold what the user made.
const Json::Value& ProfileDocumentShape();
const Json::Value& MacroListShape();
const Json::Value& LightListShape();
const Json::Value& LightFileShape();
