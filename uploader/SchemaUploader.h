#pragma once

#include <QString>

namespace ortaga {
class Conexao;
}

namespace brelvando {

// Resource path of the uploader's schema file (XML_ARQUIVO). Linking ortaga_uploader_schema puts it into a
// program's built-in schema script.
QString arquivoSchemaUploader();

// The uploader's start on a database: its schema file brought up as the upgrade at start brings the built-in
// script (an object that exists is skipped, the others are made), so that a database the main program has
// not upgraded yet gets the table too. A statement that fails raises ortaga::Erro, unless its object was made
// meanwhile by another program.
void atualizarSchemaUploader(ortaga::Conexao& conexao);

} // namespace brelvando
