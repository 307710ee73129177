#include "SchemaUploader.h"

namespace brelvando {

QString arquivoSchemaUploader() {
    return QStringLiteral(":/schema/200-uploader.sql");
}

} // namespace brelvando
