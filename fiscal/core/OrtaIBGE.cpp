/*
 * Answers municipality lookups by code or by name from a list held in memory, which is filled from
 * a semicolon-separated cache file. Both searches call `carregar` first, so the file is read, or
 * downloaded and written, on first use. The free functions at the end share one static lookup
 * object and turn its result lists into a single name or code. Failures travel as
 * EOrtaDFeException up to those functions, which return an empty result instead, unless the caller
 * of the name lookup asks for the exception.
 */
#include "OrtaIBGE.h"

#include "Configuracoes.h"
#include "MunicipiosIbge.h"
#include "OrtaDFeUtil.h"
#include "OrtaUtil.h"
#include "xml/OrtaXmlBase.h"
#include "xml/dfeConversao.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QSaveFile>

namespace ortaga::fiscal {

namespace {

// Search text and table names both go through here, so the two sides of a comparison are always
// reduced in the same way.
QString normalizar(const QString& nome) {
    return OrtaXmlBase::FiltrarTextoXML(true, nome, true, false).toUpper();
}

QList<ortaga::http::MunicipioIbge> baixar(const TOrtaIBGE& ibge) {
    using namespace ortaga::http;
    const QString falha = QStringLiteral("Não foi possível obter a tabela de municípios do IBGE em %1")
                              .arg(enderecoParaMensagem(ibge.URLDownload));
    QList<MunicipioIbge> lista;
    try {
        // A caller-supplied `Baixar` replaces the network request completely; only its bytes are
        // parsed here.
        lista = ibge.Baixar ? lerMunicipiosIbge(ibge.Baixar(ibge.URLDownload))
                            : baixarMunicipiosIbge(*clientePadrao(), ibge.URLDownload);
    } catch (const ortaga::Erro& e) {
        throw EOrtaDFeException(falha + QStringLiteral(": ") + e.mensagem());
    }
    // An empty list counts as a failure. Otherwise an empty cache file would be written, and its
    // mere existence would stop later calls from downloading.
    if (lista.isEmpty())
        throw EOrtaDFeException(falha);
    return lista;
}

} // namespace

void TOrtaIBGE::carregar() {
    // The list is kept only for the path it was loaded from, so changing `CacheArquivo` forces a
    // reload. A failed load leaves the list empty, and the next search tries again.
    if (m_carregado == CacheArquivo && !m_cidades.isEmpty())
        return;
    m_cidades.clear();
    m_carregado = CacheArquivo;
    QFile f(CacheArquivo);
    if (!f.exists()) {
        const QList<ortaga::http::MunicipioIbge> lista = baixar(*this);
        QByteArray cache;
        for (const auto& m : lista) {
            // A ";" or line end in a name would shift the fields of the cache file.
            QString nome = m.nome;
            nome.replace(QLatin1Char(';'), QLatin1Char(','));
            cache += QByteArray::number(m.codigo) + ';' + nome.toUtf8() + ';' +
                     dfeConversao::CUFtoUF(m.codigoUf()).toLatin1() + '\n';
        }
        QDir().mkpath(QFileInfo(CacheArquivo).absolutePath());
        // QSaveFile replaces the target only on `commit`, so a failed write leaves no truncated
        // file for the `exists` test to accept next time.
        QSaveFile out(CacheArquivo);
        if (!out.open(QIODevice::WriteOnly) || out.write(cache) != cache.size() || !out.commit())
            throw EOrtaDFeException(QStringLiteral("Não foi possível gravar %1").arg(CacheArquivo));
    }
    if (!f.open(QIODevice::ReadOnly))
        throw EOrtaDFeException(QStringLiteral("Não foi possível ler %1").arg(CacheArquivo));
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QList<QByteArray> p = raw.trimmed().split(';');
        // Skips the empty piece after the last line end and lines lacking a field. "3550308;São
        // Paulo;SP" gives three parts and is kept.
        if (p.size() < 3)
            continue;
        TOrtaCidade c;
        c.CodMunicipio = p[0].toInt();
        c.Municipio = QString::fromUtf8(p[1]);
        c.UF = QString::fromUtf8(p[2]);
        // `toInt` yields 0 for text that is not a number, so such a line is dropped here.
        if (c.CodMunicipio > 0)
            m_cidades.append(c);
    }
}

QList<TOrtaCidade> TOrtaIBGE::BuscarPorCodigo(int codigo) {
    carregar();
    QList<TOrtaCidade> r;
    for (const auto& c : std::as_const(m_cidades))
        if (c.CodMunicipio == codigo)
            r.append(c);
    return r;
}

QList<TOrtaCidade> TOrtaIBGE::BuscarPorNome(const QString& nome, const QString& uf, bool exata) {
    carregar();
    const QString alvo = normalizar(nome);
    QList<TOrtaCidade> r;
    // Every name contains the empty string, so a blank search would otherwise match the whole
    // table.
    if (alvo.isEmpty())
        return r;
    for (const auto& c : std::as_const(m_cidades)) {
        if (!uf.isEmpty() && c.UF.compare(uf, Qt::CaseInsensitive) != 0)
            continue;
        const QString n = normalizar(c.Municipio);
        if (exata ? n == alvo : n.contains(alvo))
            r.append(c);
    }
    return r;
}

namespace OrtaDFeUtil {

TOrtaIBGE& GetOrtaIBGE(const QString& pathArqMun) {
    // One object serves all callers, and each call resets its path. Alternating between two
    // folders therefore reads a file again at each switch.
    static TOrtaIBGE ibge;
    QString pasta = pathArqMun.isEmpty() ? TConfiguracoes::PathAplicacao() : pathArqMun;
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    ibge.CacheArquivo = pasta + QStringLiteral("OrtaIBGE.txt");
    return ibge;
}

QString ObterNomeMunicipio(int cMun, QString& xUF, const QString& pathArqMun, bool gerarException) {
    xUF.clear();
    // The leading two digits of a seven-digit code are the state: 3550308 / 100000 = 35. An
    // invalid state returns before any file or network access.
    if (!ValidarCodigoUF(cMun / 100000))
        return QString();
    try {
        const QList<TOrtaCidade> r = GetOrtaIBGE(pathArqMun).BuscarPorCodigo(cMun);
        if (r.isEmpty())
            return QString();
        xUF = r.first().UF;
        return r.first().Municipio;
    } catch (const std::exception& e) {
        if (gerarException) {
            throw EOrtaDFeException(ortaga::mensagemDe(e));
        }
        return QString();
    }
}

int ObterCodigoMunicipio(const QString& xMun, const QString& xUF, const QString& pathArqMun) {
    try {
        const QList<TOrtaCidade> r = GetOrtaIBGE(pathArqMun).BuscarPorNome(xMun, xUF);
        return r.isEmpty() ? 0 : r.first().CodMunicipio;
    } catch (const std::exception&) {
        return 0;
    }
}

} // namespace OrtaDFeUtil

} // namespace ortaga::fiscal
