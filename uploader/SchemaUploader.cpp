/*
 * Reads the uploader's SQL script from the program's Qt resources and runs its statements one by
 * one in script order, asking the database whether the object exists both before a statement and
 * after its failure.
 */
#include "SchemaUploader.h"

#include "Conexao.h"
#include "Erro.h"
#include "Schema.h"

#include <QFile>

namespace brelvando {

QString arquivoSchemaUploader() {
    return QStringLiteral(":/schema/200-uploader.sql");
}

void atualizarSchemaUploader(ortaga::Conexao& conexao) {
    QFile f(arquivoSchemaUploader());
    if (!f.open(QIODevice::ReadOnly))
        throw ortaga::Erro(QStringLiteral("Script da tabela XML_ARQUIVO ausente do programa"));
    for (const ortaga::ComandoScript& c : ortaga::separarScript(ortaga::decodificarScript(f.readAll()))) {
        // Tested per statement, not once for the script, so a database holding only some objects
        // gets just the others.
        if (ortaga::comandoVazio(c.sql) || ortaga::objetoJaExiste(conexao, c.sql))
            continue;
        try {
            ortaga::executarComandoSchema(conexao, c.sql);
        } catch (const ortaga::Erro& e) {
            if (!ortaga::objetoJaExiste(conexao, c.sql)) // another program may have made it meanwhile
                throw ortaga::Erro(
                    QStringLiteral("Falha no comando do schema:\n%1\n%2").arg(c.sql, e.mensagem()));
        }
    }
}

} // namespace brelvando
