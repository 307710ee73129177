/*
 * Lists deliverers by code or name through the shared register base, adding a check of the name
 * and a refusal of every deletion.
 */
#include "Entregadores.h"

namespace ortaga::pos {

CadastroEntregadores::CadastroEntregadores(Conexao& conexao, const Sessao& sessao)
    : CadastroRegistros(conexao, sessao,
                        {QStringLiteral("ENTREGADOR"),
                         QStringLiteral("CODIGO"),
                         {QStringLiteral("CODIGO"), QStringLiteral("NOME")},
                         {QStringLiteral("CODIGO"), QStringLiteral("NOME")},
                         {QStringLiteral("CODIGO"), QStringLiteral("NOME")},
                         {}}) {}

void CadastroEntregadores::excluir(const QVariant&) {
    throw Erro(QStringLiteral("Entregadores não são excluídos."));
}

void CadastroEntregadores::validarRegistro(Registro& linha, bool) {
    const QString nome = textoCampo(linha, QStringLiteral("NOME")).toUpper();
    if (nome.isEmpty())
        throw ErroCampo(QStringLiteral("NOME"), NomeEntregadorVazio);
    // Cut to 50 characters only after the change to upper case, which can lengthen a text ("ß"
    // becomes "SS"); the excess is dropped without an error.
    linha.definir(QStringLiteral("NOME"), nome.left(50));
}

} // namespace ortaga::pos
