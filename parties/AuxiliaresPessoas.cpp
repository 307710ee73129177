#include "AuxiliaresPessoas.h"

#include <QDir>
#include <QSettings>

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
    const QSettings ini(QDir(pastaPrograma).filePath(QStringLiteral("fornecedorLocal.ini")),
                        QSettings::IniFormat);
    bool ok = false;
    const int versao =
        ini.value(QStringLiteral("version/number")).toString().remove(QLatin1Char('.')).toInt(&ok);
    return ok ? versao : 0;
}

} // namespace ortaga::pessoas
