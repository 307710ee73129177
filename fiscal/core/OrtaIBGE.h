#pragma once

// Municipalities of the IBGE table: code, name and state, read from a cache file and, when the file is
// missing, downloaded once from the IBGE service and written to it.

#include <QList>
#include <QString>
#include <functional>

namespace ortaga::fiscal {

struct TOrtaCidade {
    int CodMunicipio = 0;
    QString Municipio;
    QString UF;
};

class TOrtaIBGE {
public:
    // Cache file: one municipality a line, "code;name;UF" (UTF-8).
    QString CacheArquivo;
    QString URLDownload = QStringLiteral("https://servicodados.ibge.gov.br/api/v1/localidades/municipios");
    // Fetches the municipality list (JSON of the IBGE service); by default a plain HTTPS GET.
    std::function<QByteArray(const QString& url)> Baixar;

    QList<TOrtaCidade> BuscarPorCodigo(int codigo);
    // Names compared without accents and letter case; not exact: a part of the name is enough.
    QList<TOrtaCidade> BuscarPorNome(const QString& nome, const QString& uf = QString(), bool exata = false);

private:
    void carregar();
    QString m_carregado;
    QList<TOrtaCidade> m_cidades;
};

namespace OrtaDFeUtil {

// The shared lookup of the process, its cache file in `pathArqMun` (the program's folder when empty).
TOrtaIBGE& GetOrtaIBGE(const QString& pathArqMun = QString());
// Name of the municipality (and its state in `xUF`); empty when not found. With `gerarException` a failure
// of the lookup raises EOrtaDFeException.
QString ObterNomeMunicipio(int cMun, QString& xUF, const QString& pathArqMun = QString(),
                           bool gerarException = false);
// IBGE code of a municipality by name and state, 0 when not found.
int ObterCodigoMunicipio(const QString& xMun, const QString& xUF, const QString& pathArqMun = QString());

} // namespace OrtaDFeUtil

} // namespace ortaga::fiscal
