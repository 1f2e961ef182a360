/*
 * Writes the attribution service's conversion answers to the log as plain text; nothing is parsed,
 * stored or acted on.
 */
#include "game/core/services/attribution_callback.h"

#include "engine/core/log.h"

void AttributionCallbackReceiver::OnConversionData(const std::string& data) {
  engine::Log::Info("attribution: conversion data " + data);
}

void AttributionCallbackReceiver::OnConversionFailure(const std::string& error) {
  engine::Log::Info("attribution: conversion failed " + error);
}
