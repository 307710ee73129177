#include "AuxiliaresPessoas.h"

#include "ArquivoIni.h"

#include <QDir>

namespace ortaga::pessoas {

QString AuxiliaresPessoas::coluna(const QString& sql, int codigo) {
    Consulta c(m_conexao, sql);
    c.bind(QStringLiteral(":C"), codigo).executar();
    return c.proximo() ? c.valor(0).toString() : QString();
}

QString AuxiliaresPessoas::PegaNomePessoa(int codigo) {
    return coluna(QStringLiteral("SELECT RAZAO FROM PESSOA WHERE CODIGO = :C"), codigo);
}

QString AuxiliaresPessoas::buscaemailPessoa(int codigo) {
    return coluna(QStringLiteral("SELECT EMAIL1 FROM PESSOA WHERE CODIGO = :C"), codigo);
}

int GetVersaoTabForn(const QString& pastaPrograma) {
    const ArquivoIni ini(QDir(pastaPrograma).filePath(QStringLiteral("fornecedorLocal.ini")));
    bool ok = false;
    const int versao =
        ini.ler(QStringLiteral("version"), QStringLiteral("number")).remove(QLatin1Char('.')).toInt(&ok);
    return ok ? versao : 0;
}

} // namespace ortaga::pessoas
