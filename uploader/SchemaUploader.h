#pragma once

#include <QString>

namespace brelvando {

// Resource path of the uploader's schema file (XML_ARQUIVO). Linking ortaga_uploader_schema puts it into a
// program's built-in schema script.
QString arquivoSchemaUploader();

} // namespace brelvando
