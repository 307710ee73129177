#pragma once

#include <QString>

namespace ortaga {

// A network failure as the shop's staff read it: a sentence in Portuguese for what happened (the server
// not found, no answer in time, the secure connection refused ...), then the technical text of libcurl
// or Qt as detail, for the support. An empty technical text gives the sentence alone.
QString textoErroRede(const QString& tecnico);

} // namespace ortaga
