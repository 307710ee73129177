#include "CTeRodoviario.h"

#include "DmCTe.h"
#include "Erro.h"
#include "Numerador.h"
#include "OrtaCTe.h"
#include "OrtaCTeConhecimentos.h"
#include "OrtaCTeDACTeRL.h"
#include "OrtaCTeWebServices.h"
#include "OrtaDFeUtil.h"

#include <QDate>

namespace ortaga::cte_docs {

using namespace fiscal;
using namespace fiscal::cte;

namespace {

int inteiroOu(const QString& texto, int padrao) {
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : padrao;
}

} // namespace

CTesRodoviarios::CTesRodoviarios(Conexao& conexao, const Sessao& sessao)
    : m_conexao(conexao), m_sessao(sessao) {}

int CTesRodoviarios::proximoNumero() {
    Consulta p(m_conexao,
               QStringLiteral("SELECT CTE_SERIE, CTE_NUMERO FROM VENDAS_PARAMETROS WHERE EMPRESA = :E"));
    p.bind(QStringLiteral(":E"), m_sessao.empresa).executar();
    int serie = 0, primeiro = 1;
    if (p.proximo()) {
        serie = inteiroOu(p.texto(QStringLiteral("CTE_SERIE")), 0);
        primeiro = inteiroOu(p.texto(QStringLiteral("CTE_NUMERO")), 1);
    }
    Consulta m(m_conexao,
               QStringLiteral("SELECT MAX(NUMERO) FROM CTE_MASTER WHERE SERIE = :S AND FKEMPRESA = :E"));
    m.bind(QStringLiteral(":S"), serie).bind(QStringLiteral(":E"), m_sessao.empresa).executar();
    const int maior = m.proximo() ? m.valor(0).toInt() : 0;
    const int candidato = maior > 0 ? maior + 1 : primeiro;
    return int(reservarNumero(m_conexao, QStringLiteral("CTE_MASTER"), QStringLiteral("NUMERO"),
                              QStringLiteral("SERIE=%1;EMPRESA=%2").arg(serie).arg(m_sessao.empresa),
                              candidato));
}

int CTesRodoviarios::novo() {
    Consulta p(m_conexao, QStringLiteral("SELECT CTE_SERIE FROM VENDAS_PARAMETROS WHERE EMPRESA = :E"));
    p.bind(QStringLiteral(":E"), m_sessao.empresa).executar();
    const int serie = p.proximo() ? inteiroOu(p.texto(QStringLiteral("CTE_SERIE")), 0) : 0;
    // The unique number per company and series stands behind the reservation: a number taken meanwhile by
    // a program that does not reserve is skipped.
    for (int tentativa = 0; tentativa < 5; ++tentativa) {
        const int numero = proximoNumero();
        const qint64 codigo = proximaChave(m_conexao, QStringLiteral("CTE_MASTER"), QStringLiteral("CODIGO"));
        try {
            m_conexao.executar(
                QStringLiteral(
                    "INSERT INTO CTE_MASTER (CODIGO, FKEMPRESA, NUMERO, MODELO, SERIE, TIPO, SITUACAO, "
                    "DATA, DOCUMENTO, FINALIDADE, TOTAL, VPIS, VCOFINS, VINSS, VIR, VCLSS, VTOTTIRB) "
                    "VALUES (:C, :E, :N, 57, :S, 'CTE', 'A', CURRENT_DATE, 'N', 0, 0, 0, 0, 0, 0, 0, 0)"),
                {{QStringLiteral(":C"), codigo},
                 {QStringLiteral(":E"), m_sessao.empresa},
                 {QStringLiteral(":N"), numero},
                 {QStringLiteral(":S"), serie}});
            return int(codigo);
        } catch (const ErroBanco& e) {
            if (!e.chaveDuplicada())
                throw;
        }
    }
    throw Erro(QStringLiteral("Já existe CTe com esta numeração!"));
}

QString CTesRodoviarios::situacao(int codigo) {
    Consulta c(m_conexao,
               QStringLiteral("SELECT SITUACAO FROM CTE_MASTER WHERE CODIGO = :C AND FKEMPRESA = :E"));
    c.bind(QStringLiteral(":C"), codigo).bind(QStringLiteral(":E"), m_sessao.empresa).executar();
    if (!c.proximo())
        throw Erro(QStringLiteral("CT-e não encontrado!"));
    return c.texto(QStringLiteral("SITUACAO")).trimmed();
}

int CTesRodoviarios::adicionarDocumento(int codigo, const DocumentoCTe& d) {
    if (situacao(codigo) != QLatin1String("A"))
        throw Erro(QStringLiteral("Só um CT-e aberto recebe documentos."));
    const QString chave = d.chave.trimmed();
    if (!chave.isEmpty()) {
        Consulta c(
            m_conexao,
            QStringLiteral("SELECT FIRST 1 1 FROM CTE_DETALHE WHERE FK_CTE_MASTER = :C AND CHAVE = :K"));
        c.bind(QStringLiteral(":C"), codigo).bind(QStringLiteral(":K"), chave).executar();
        if (c.proximo())
            throw Erro(QStringLiteral("A NF-e %1 já está neste CT-e.").arg(chave));
    }
    const qint64 novo = proximaChave(m_conexao, QStringLiteral("CTE_DETALHE"), QStringLiteral("CODIGO"));
    m_conexao.executar(
        QStringLiteral("INSERT INTO CTE_DETALHE (CODIGO, FK_CTE_MASTER, NUMERO, DESCRICAO, CHAVE, "
                       "QTD, PRECO, TOTAL) VALUES (:C, :M, :N, :D, :K, 1, :T, :T)"),
        {{QStringLiteral(":C"), novo},
         {QStringLiteral(":M"), codigo},
         {QStringLiteral(":N"), d.numero},
         {QStringLiteral(":D"), d.descricao.left(100)},
         {QStringLiteral(":K"), chave.isEmpty() ? QVariant() : QVariant(chave)},
         {QStringLiteral(":T"), d.total.toString(2)}});
    return int(novo);
}

CTesRodoviarios::Transmissao CTesRodoviarios::transmitir(TdmCTe& dm, int codigo) {
    // The status is read again here: a list may show a row another terminal changed meanwhile.
    if (situacao(codigo) != QLatin1String("A"))
        throw Erro(QStringLiteral("Só um CT-e aberto pode ser transmitido."));
    Consulta m(m_conexao,
               QStringLiteral("SELECT CFOP, CST_ICMS, CHAVE, XML FROM CTE_MASTER WHERE CODIGO = :C"));
    m.bind(QStringLiteral(":C"), codigo).executar();
    m.proximo();
    if (m.texto(QStringLiteral("CFOP")).trimmed().isEmpty())
        throw Erro(QStringLiteral("Digite a CFOP!"));
    if (m.texto(QStringLiteral("CST_ICMS")).trimmed().isEmpty())
        throw Erro(QStringLiteral("Digite o CST!"));
    const QString chaveGuardada = m.texto(QStringLiteral("CHAVE")).trimmed();

    dm.ConfiguraCTe();
    TOrtaCTe& cte = dm.OrtaCTe();
    dm.DACTE().Cancelada = false;
    cte.Conhecimentos().Clear();

    // A key stored by an earlier try may already be authorised: only this key's answer counts.
    if (chaveGuardada.size() == 44) {
        TCTeConsulta& consulta = *cte.WebServices().Consulta;
        consulta.cStat = 0;
        cte.Consultar(chaveGuardada);
        if (consulta.cStat == 100) {
            m_conexao.executar(QStringLiteral("UPDATE CTE_MASTER SET SITUACAO = 'D' WHERE CODIGO = :C"),
                               {{QStringLiteral(":C"), codigo}});
            return {Transmissao::Resultado::Duplicidade,
                    QStringLiteral("Conhecimento de frete já transmitido!"), chaveGuardada};
        }
    }

    cte.Conhecimentos().Clear();
    Conhecimento& item = cte.Conhecimentos().Add();
    preencherCTeRodoviario(item.CTe(), lerCTeRodoviario(m_conexao, m_sessao, codigo),
                           QDateTime::currentDateTime(), OrtaDFeUtil::GerarCodigoDFe(0, 8));
    item.Assinar();
    item.Validar();
    const QString chave = item.CTe().infCTe.Id.mid(3);
    m_conexao.executar(QStringLiteral("UPDATE CTE_MASTER SET CHAVE = :K, XML = :X WHERE CODIGO = :C"),
                       {{QStringLiteral(":K"), chave},
                        {QStringLiteral(":X"), item.XMLOriginal()},
                        {QStringLiteral(":C"), codigo}});

    if (!cte.Enviar(QStringLiteral("0"), false, false))
        return {Transmissao::Resultado::NaoEnviado,
                QStringLiteral("O CT-e não foi enviado: %1").arg(cte.WebServices().Enviar->xMotivo), chave};

    const TCTe& doc = item.CTe();
    {
        Transacao t(m_conexao);
        m_conexao.executar(
            QStringLiteral("UPDATE CTE_MASTER SET PROTOCOLO = :P, XML = :X, DATA = :D, SITUACAO = 'T' "
                           "WHERE CODIGO = :C"),
            {{QStringLiteral(":P"), doc.procCTe.nProt},
             {QStringLiteral(":X"), item.XMLOriginal()},
             {QStringLiteral(":D"), doc.ide.dhEmi.date()},
             {QStringLiteral(":C"), codigo}});
        t.commit();
    }
    item.GravarXML();
    cte.Conhecimentos().ImprimirPDF();
    return {Transmissao::Resultado::Autorizado,
            QStringLiteral("CT-e autorizado: protocolo %1").arg(doc.procCTe.nProt), chave};
}

} // namespace ortaga::cte_docs
