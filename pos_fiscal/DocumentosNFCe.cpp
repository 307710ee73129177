#include "DocumentosNFCe.h"

#include <QRegularExpression>

#include "Erro.h"
#include "GravaLog.h"
#include "Numerador.h"
#include "OrtaNFe.h"
#include "OrtaNFeNotasFiscais.h"
#include "ReciboFiscal.h"
#include "TransicaoSituacao.h"
#include "xml/OrtaDFeConversao.h"

namespace ortaga::pos_fiscal {

const QList<AbaNFCe>& abasNFCe() {
    static const QList<AbaNFCe> abas{
        {QStringLiteral("Transmitidos"), QStringLiteral("T"), QStringLiteral("TRANSMITIDO")},
        {QStringLiteral("Duplicidade"), QStringLiteral("D"), QStringLiteral("DUPLICIDADE")},
        {QStringLiteral("Inutilizados"), QStringLiteral("I"), QStringLiteral("INUTILIZADO")},
        {QStringLiteral("Gravados"), QStringLiteral("G"), QStringLiteral("GRAVADO")},
        {QStringLiteral("Contingência"), QStringLiteral("O"), QStringLiteral("OFF Line")},
        {QStringLiteral("Cancelados"), QStringLiteral("C"), QStringLiteral("CANCELADO")},
        {QStringLiteral("Denegados"), QStringLiteral("X"), QStringLiteral("DENEGADO")}};
    return abas;
}

std::optional<EstadoNFCe> estadoNFCe(Conexao& conexao, int codigo) {
    Consulta c(conexao, QStringLiteral("SELECT SITUACAO FROM NFCE_MASTER WHERE CODIGO = :C"));
    c.bind(QStringLiteral(":C"), codigo).executar();
    if (!c.proximo())
        return std::nullopt;
    return EstadoNFCe::daLetra(c.texto(QStringLiteral("SITUACAO")).trimmed());
}

namespace {
void guardada(Conexao& conexao, int codigo, EstadoNFCe atual, EstadoNFCe novo,
              const MudancaSituacao& mudanca) {
    executarTransicao(conexao, QStringLiteral("NFCE_MASTER"), codigo, atual.letra(), novo.letra(), mudanca,
                      QStringLiteral("A NFC-e %1 não está mais na situação %2: outro terminal a alterou.")
                          .arg(codigo)
                          .arg(textoSituacaoNFCe(atual.letra())));
}
} // namespace

void mudarEstadoNFCe(Conexao& conexao, int codigo, EstadoNFCe atual, EstadoNFCe novo,
                     const MudancaSituacao& mudanca) {
    exigirTransicao(atual, novo,
                    QStringLiteral("A NFC-e %1 não pode passar de %2 para %3.")
                        .arg(codigo)
                        .arg(textoSituacaoNFCe(atual.letra()), textoSituacaoNFCe(novo.letra())));
    guardada(conexao, codigo, atual, novo, mudanca);
}

void mudarEstadoNFCe(Conexao& conexao, int codigo, EstadoNFCe novo, const MudancaSituacao& mudanca) {
    const std::optional<EstadoNFCe> atual = estadoNFCe(conexao, codigo);
    if (!atual)
        throw TransicaoRecusada(TransicaoRecusada::Motivo::Concorrente,
                                QStringLiteral("A NFC-e %1 não foi encontrada.").arg(codigo));
    if (*atual == novo)
        guardada(conexao, codigo, novo, novo, mudanca);
    else
        mudarEstadoNFCe(conexao, codigo, *atual, novo, mudanca);
}

QString textoSituacaoNFCe(const QString& situacao) {
    for (const AbaNFCe& a : abasNFCe())
        if (a.situacao == situacao)
            return a.texto;
    return QString();
}

QString tituloColunaNFCe(ColunaNFCe coluna) {
    static const QStringList titulos{
        QStringLiteral("Série"),     QStringLiteral("Número"),    QStringLiteral("Data Emissão"),
        QStringLiteral("Chave"),     QStringLiteral("Protocolo"), QStringLiteral("CPF"),
        QStringLiteral("Caixa"),     QStringLiteral("Usuário"),   QStringLiteral("Vendedor"),
        QStringLiteral("Total"),     QStringLiteral("Nº Pedido"), QStringLiteral("Contingência"),
        QStringLiteral("Cód. Erro"), QStringLiteral("Erro"),      QStringLiteral("XML")};
    return titulos.value(int(coluna));
}

QDate lerDataDigitada(const QString& texto) {
    return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

ChecagemPeriodo checarPeriodo(const QString& inicioTexto, const QString& fimTexto, const QDate& hoje) {
    ChecagemPeriodo r;
    const QDate inicio = lerDataDigitada(inicioTexto);
    const QDate fim = lerDataDigitada(fimTexto);
    r.pedeSupervisor = !inicio.isValid() || inicio.daysTo(hoje) > 31;
    if (!inicio.isValid() || !fim.isValid()) {
        r.mensagem = QStringLiteral("Intervalo de datas inválido!");
        r.erro = true;
        return r;
    }
    if (inicio > fim) {
        r.mensagem = QStringLiteral("Data final não pode ser menor que a inicial!");
        r.focoFim = true;
    } else if (fim > hoje) {
        r.mensagem = QStringLiteral("Data final não pode ser maior que a data atual!");
        r.focoFim = true;
    }
    return r;
}

QString formatarCpfNota(const QString& cpf) {
    const QString t = cpf.trimmed();
    if (t.size() == 11)
        return t.left(3) + QLatin1Char('.') + t.mid(3, 3) + QLatin1Char('.') + t.mid(6, 3) +
               QLatin1Char('-') + t.mid(9);
    if (t.size() == 14)
        return t.left(2) + QLatin1Char('.') + t.mid(2, 3) + QLatin1Char('.') + t.mid(5, 3) +
               QLatin1Char('/') + t.mid(8, 4) + QLatin1Char('-') + t.mid(12);
    return cpf;
}

std::optional<Currency> lerTotalBusca(const QString& texto) {
    static const QRegularExpression milhar(QStringLiteral("^\\d{1,3}(\\.\\d{3})+(,\\d+)?$"));
    static const QRegularExpression virgula(QStringLiteral("^\\d+(,\\d+)?$"));
    static const QRegularExpression ponto(QStringLiteral("^\\d+\\.\\d+$"));
    const QString t = texto.trimmed();
    QString n;
    // One point alone is a decimal point ("10.5"); with a comma, or repeated, points group thousands.
    if (virgula.match(t).hasMatch() || (t.contains(QLatin1Char(',')) && milhar.match(t).hasMatch()))
        n = QString(t).remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    else if (ponto.match(t).hasMatch())
        n = t;
    else if (milhar.match(t).hasMatch())
        n = QString(t).remove(QLatin1Char('.'));
    else
        return std::nullopt;
    return Currency::parse(n);
}

ConsultaNFCe montarConsultaNFCe(const FiltroNFCe& f) {
    if (!f.inicio.isValid() || !f.fim.isValid())
        throw Erro(QStringLiteral("Intervalo de datas inválido!"));
    ConsultaNFCe c;
    c.sql = QStringLiteral(
        "SELECT VM.CODIGO, VM.SERIE, VM.NUMERO, VM.DATA_EMISSAO, VM.HORA_EMISSAO, VM.CHAVE, VM.PROTOCOLO, "
        "VM.CPF_NOTA, CX.DESCRICAO AS CAIXA, US.LOGIN, VE.NOME AS VENDEDOR, VM.TOTAL, VM.FK_VENDA, "
        "VM.DATA_CONT, VM.HORA_CONT, VM.CSTAT, VM.XMOTIVO, VM.ARQUIVO, VM.SITUACAO, VM.ERROVALIDACAO, "
        "PES.RAZAO, PES.EMAIL1, PES.WHATSAPP, VD.ENCOMENDA FROM NFCE_MASTER VM "
        "LEFT JOIN PESSOA PES ON PES.CODIGO = VM.ID_CLIENTE LEFT JOIN CONTAS CX ON CX.CODIGO = VM.FK_CAIXA "
        "LEFT JOIN VENDEDORES VE ON VE.CODIGO = VM.FK_VENDEDOR LEFT JOIN USUARIOS US ON US.CODIGO = "
        "VM.FK_USUARIO LEFT JOIN VENDAS_MASTER VD ON VD.CODIGO = VM.FK_VENDA "
        "WHERE VM.CODIGO > 0 AND (VM.CHAVE IS NOT NULL OR VM.SITUACAO = 'O') AND VM.FKEMPRESA = :EMPRESA AND "
        "VM.AMBIENTE = "
        ":AMBIENTE "
        "AND VM.DATA_EMISSAO BETWEEN :DATA1 AND :DATA2 AND VM.SITUACAO = :SITUACAO");
    c.parametros = {{QStringLiteral(":EMPRESA"), f.empresa},
                    {QStringLiteral(":AMBIENTE"), f.ambiente},
                    {QStringLiteral(":DATA1"), f.inicio},
                    {QStringLiteral(":DATA2"), f.fim},
                    {QStringLiteral(":SITUACAO"), f.situacao}};
    const QString texto = f.texto.trimmed();
    // Series, number and CPF always match at the start; the other text columns anywhere when the company
    // searches by part. The text is a bound value, never part of the statement.
    auto comeca = [&](const QString& campo) {
        c.sql += QStringLiteral(" AND ") + campo + QStringLiteral(" STARTING WITH :TEXTO");
        c.parametros.emplace_back(QStringLiteral(":TEXTO"), texto);
    };
    auto contem = [&](const QString& campo) {
        if (f.porParte)
            c.sql += QStringLiteral(" AND ") + campo + QStringLiteral(" CONTAINING :TEXTO");
        else
            c.sql += QStringLiteral(" AND ") + campo + QStringLiteral(" STARTING WITH :TEXTO");
        c.parametros.emplace_back(QStringLiteral(":TEXTO"), texto);
    };
    if (!texto.isEmpty()) {
        switch (f.coluna) {
        case ColunaNFCe::Serie:
            comeca(QStringLiteral("VM.SERIE"));
            break;
        case ColunaNFCe::Numero:
            comeca(QStringLiteral("CAST(VM.NUMERO AS VARCHAR(20))"));
            break;
        case ColunaNFCe::Chave:
            contem(QStringLiteral("VM.CHAVE"));
            break;
        case ColunaNFCe::Protocolo:
            contem(QStringLiteral("VM.PROTOCOLO"));
            break;
        case ColunaNFCe::Cpf:
            comeca(QStringLiteral("VM.CPF_NOTA"));
            break;
        case ColunaNFCe::Caixa:
            contem(QStringLiteral("CX.DESCRICAO"));
            break;
        case ColunaNFCe::Usuario:
            contem(QStringLiteral("US.LOGIN"));
            break;
        case ColunaNFCe::Vendedor:
            contem(QStringLiteral("VE.NOME"));
            break;
        case ColunaNFCe::Pedido:
            contem(QStringLiteral("CAST(VM.FK_VENDA AS VARCHAR(20))"));
            break;
        case ColunaNFCe::Total: {
            if (const auto v = lerTotalBusca(texto)) {
                c.sql += QStringLiteral(" AND VM.TOTAL >= CAST(:VALOR AS NUMERIC(18,2))");
                c.parametros.emplace_back(QStringLiteral(":VALOR"), v->toString());
            } else {
                c.sql += QStringLiteral(" AND 1 = 0"); // no total is "abc" or more
            }
            break;
        }
        default:
            break;
        }
    }
    const QString dir = f.descendente ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
    QString ordem;
    switch (f.coluna) {
    case ColunaNFCe::DataEmissao:
        ordem = QStringLiteral("VM.DATA_EMISSAO");
        break;
    case ColunaNFCe::Chave:
        ordem = QStringLiteral("VM.CHAVE");
        break;
    case ColunaNFCe::Protocolo:
        ordem = QStringLiteral("VM.PROTOCOLO");
        break;
    case ColunaNFCe::Cpf:
        ordem = QStringLiteral("VM.CPF_NOTA");
        break;
    case ColunaNFCe::Caixa:
        ordem = QStringLiteral("CX.DESCRICAO");
        break;
    case ColunaNFCe::Usuario:
        ordem = QStringLiteral("VM.SERIE, US.LOGIN");
        break;
    case ColunaNFCe::Vendedor:
        ordem = QStringLiteral("VM.SERIE, VE.NOME");
        break;
    case ColunaNFCe::Total:
        ordem = QStringLiteral("VM.SERIE, VM.TOTAL");
        break;
    case ColunaNFCe::Pedido:
        ordem = QStringLiteral("VM.SERIE, VM.FK_VENDA");
        break;
    case ColunaNFCe::Serie:
    case ColunaNFCe::Numero:
        ordem = QStringLiteral("VM.SERIE, VM.NUMERO");
        break;
    default:
        break;
    }
    if (!ordem.isEmpty())
        c.sql += QStringLiteral(" ORDER BY ") + ordem + dir;
    return c;
}

QList<LinhaNFCe> DocumentosNFCe::listar(const FiltroNFCe& filtro) {
    const ConsultaNFCe m = montarConsultaNFCe(filtro);
    Consulta c(m_conexao, m.sql);
    c.bind(m.parametros).executar();
    QList<LinhaNFCe> r;
    auto momento = [&](const char* data, const char* hora) {
        const QDate d = c.valor(QLatin1String(data)).toDate();
        return d.isValid() ? QDateTime(d, c.valor(QLatin1String(hora)).toTime()) : QDateTime();
    };
    while (c.proximo()) {
        LinhaNFCe l;
        l.codigo = c.valor(QStringLiteral("CODIGO")).toInt();
        l.serie = c.texto(QStringLiteral("SERIE"));
        l.numero = c.valor(QStringLiteral("NUMERO")).toInt();
        l.emissao = momento("DATA_EMISSAO", "HORA_EMISSAO");
        l.chave = c.texto(QStringLiteral("CHAVE"));
        l.protocolo = c.texto(QStringLiteral("PROTOCOLO"));
        l.cpfNota = c.texto(QStringLiteral("CPF_NOTA"));
        l.caixa = c.texto(QStringLiteral("CAIXA"));
        l.login = c.texto(QStringLiteral("LOGIN"));
        l.vendedor = c.texto(QStringLiteral("VENDEDOR"));
        l.total = c.moeda(QStringLiteral("TOTAL"));
        l.fkVenda = c.valor(QStringLiteral("FK_VENDA")).toInt();
        l.contingencia = momento("DATA_CONT", "HORA_CONT");
        l.cstat = c.valor(QStringLiteral("CSTAT")).toInt();
        l.xmotivo = c.texto(QStringLiteral("XMOTIVO"));
        l.arquivo = c.texto(QStringLiteral("ARQUIVO"));
        l.situacao = c.texto(QStringLiteral("SITUACAO"));
        l.errovalidacao = c.texto(QStringLiteral("ERROVALIDACAO"));
        l.cliente = c.texto(QStringLiteral("RAZAO"));
        l.email = c.texto(QStringLiteral("EMAIL1"));
        l.whatsapp = c.texto(QStringLiteral("WHATSAPP"));
        l.encomenda = c.texto(QStringLiteral("ENCOMENDA"));
        r << l;
    }
    return r;
}

QList<ItemNFCeLista> DocumentosNFCe::itens(int codigo, int empresa) {
    Consulta c(
        m_conexao,
        QStringLiteral("SELECT ND.* FROM NFCE_DETALHE ND JOIN NFCE_MASTER VM ON VM.CODIGO = ND.FKVENDA "
                       "WHERE ND.FKVENDA = :C AND VM.FKEMPRESA = :E ORDER BY ND.ITEM, ND.CODIGO"));
    c.bind(QStringLiteral(":C"), codigo).bind(QStringLiteral(":E"), empresa).executar();
    QList<ItemNFCeLista> r;
    auto t = [&](const char* col) { return c.texto(QLatin1String(col)); };
    auto m = [&](const char* col) { return c.moeda(QLatin1String(col)); };
    while (c.proximo()) {
        ItemNFCeLista i;
        i.item = c.valor(QStringLiteral("ITEM")).toInt();
        i.produto = c.valor(QStringLiteral("ID_PRODUTO")).toInt();
        i.codBarra = t("COD_BARRA");
        i.descricao = t("DESCRICAO_PROD");
        i.unidade = t("UNIDADE");
        i.ncm = t("NCM");
        i.cest = t("CEST");
        i.cfop = t("CFOP");
        i.st = t("ST");
        i.cst = t("CST");
        i.csosn = t("CSOSN");
        i.qtd = m("QTD");
        i.preco = m("PRECO");
        i.valorItem = m("VALOR_ITEM");
        i.desconto = m("VDESCONTO");
        i.outros = m("OUTROS");
        i.total = m("TOTAL");
        i.baseIcms = m("BASE_ICMS");
        i.aliqIcms = m("ALIQ_ICMS");
        i.valorIcms = m("VALOR_ICMS");
        r << i;
    }
    return r;
}

bool DocumentosNFCe::terminalCadastrado(const QString& nome) {
    if (nome.isEmpty())
        return false;
    Consulta c(m_conexao, QStringLiteral("SELECT COUNT(*) FROM VENDAS_TERMINAIS WHERE NOME = :N"));
    c.bind(QStringLiteral(":N"), nome).executar();
    return c.proximo() && c.valor(0).toInt() > 0;
}

bool DocumentosNFCe::pesquisaPorParte(int empresa) {
    Consulta c(m_conexao, QStringLiteral("SELECT PESQUISA_POR_PARTE FROM EMPRESA WHERE CODIGO = :E"));
    c.bind(QStringLiteral(":E"), empresa).executar();
    return c.proximo() && c.texto(QStringLiteral("PESQUISA_POR_PARTE")).trimmed() == QLatin1String("S");
}

bool DocumentosNFCe::pastaInutilizacaoConfigurada(int empresa) {
    Consulta c(m_conexao,
               QStringLiteral("SELECT TIPO_APLICATIVO, PATHINUTI FROM VENDAS_PARAMETROS WHERE EMPRESA = :E"));
    c.bind(QStringLiteral(":E"), empresa).executar();
    if (!c.proximo())
        return true;
    return c.texto(QStringLiteral("TIPO_APLICATIVO")).trimmed() != QLatin1String("N") ||
           !c.texto(QStringLiteral("PATHINUTI")).trimmed().isEmpty();
}

int DocumentosNFCe::ambiente(int empresa) {
    Consulta c(m_conexao, QStringLiteral("SELECT AMBIENTE FROM VENDAS_PARAMETROS WHERE EMPRESA = :E"));
    c.bind(QStringLiteral(":E"), empresa).executar();
    return c.proximo() ? c.valor(0).toInt() : 0;
}

QString DocumentosNFCe::ChacaTotais(int empresa, const QDate& inicio, const QDate& fim) {
    Consulta c(m_conexao,
               QStringLiteral("SELECT VM.NUMERO FROM NFCE_MASTER VM WHERE VM.FKEMPRESA = :E AND VM.TOTAL <> "
                              "(SELECT SUM(VD.TOTAL) FROM NFCE_DETALHE VD WHERE VD.FKVENDA = VM.CODIGO) AND "
                              "VM.SITUACAO = 'T' AND VM.DATA_EMISSAO BETWEEN :DATA1 AND :DATA2 ORDER BY "
                              "VM.NUMERO"));
    c.bind(QStringLiteral(":E"), empresa)
        .bind(QStringLiteral(":DATA1"), inicio)
        .bind(QStringLiteral(":DATA2"), fim)
        .executar();
    QString r;
    while (c.proximo())
        r += QStringLiteral("\r\n") + c.texto(QStringLiteral("NUMERO"));
    return r;
}

fiscal::nfe::NotaFiscal& DocumentosNFCe::GerarNFCe(fiscal::nfe::TOrtaNFe& componente, int codigo, int empresa,
                                                   const QString& terminal, const QString& usuario,
                                                   const InstalacaoNFCe& instalacao) {
    Consulta m(m_conexao, QStringLiteral("SELECT FK_VENDA, SITUACAO, DATA_EMISSAO, HORA_EMISSAO FROM "
                                         "NFCE_MASTER WHERE CODIGO = :C AND FKEMPRESA = :E"));
    m.bind(QStringLiteral(":C"), codigo).bind(QStringLiteral(":E"), empresa).executar();
    if (!m.proximo())
        throw Erro(QStringLiteral("NFCe não encontrada!"));
    const int venda = m.valor(QStringLiteral("FK_VENDA")).toInt();
    const QString situacao = m.texto(QStringLiteral("SITUACAO"));
    QDate dia = m.valor(QStringLiteral("DATA_EMISSAO")).toDate();
    // The moment it was first issued; a receipt without one is issued now.
    const QDateTime momento = dia.isValid() ? QDateTime(dia, m.valor(QStringLiteral("HORA_EMISSAO")).toTime())
                                            : QDateTime::currentDateTime();

    Consulta n(m_conexao, QStringLiteral("SELECT COUNT(*) FROM NFCE_DETALHE WHERE FKVENDA = :C"));
    n.bind(QStringLiteral(":C"), codigo).executar();
    const int itens = n.proximo() ? n.valor(0).toInt() : 0;
    ReciboFiscal recibo(m_conexao, [momento] { return momento; });
    if (venda > 0 && itens < recibo.linhasDaVenda(venda))
        recibo.ImportaPedido(venda, terminal);

    const DadosNFCe dados = lerDadosNFCe(m_conexao, codigo, terminal, usuario);
    componente.NotasFiscais().Clear();
    const TipoEmissao tipo = EstadoNFCe::daLetra(situacao) == EstadoNFCe::Contingencia
                                 ? TipoEmissao::Contingencia
                                 : TipoEmissao::Normal;
    return pos_fiscal::GerarNFCe(componente, dados, instalacao, tipo, momento);
}

DanfeNFCe DocumentosNFCe::danfe(int codigo, int empresa) {
    Consulta c(m_conexao,
               QStringLiteral(
                   "SELECT VM.NUMERO, VM.SITUACAO, VM.CHAVE, VM.XML, VM.XML_CANCELAMENTO, VM.TRIB_FED, "
                   "VM.TRIB_IMP, VM.TRIB_EST, VM.TRIB_MUN, PES.EMAIL1 FROM NFCE_MASTER VM LEFT JOIN "
                   "PESSOA PES ON PES.CODIGO = VM.ID_CLIENTE WHERE VM.CODIGO = :C AND VM.FKEMPRESA = :E"));
    c.bind(QStringLiteral(":C"), codigo).bind(QStringLiteral(":E"), empresa).executar();
    DanfeNFCe d;
    if (!c.proximo())
        return d;
    d.encontrado = true;
    d.numero = c.valor(0).toInt();
    d.situacao = c.texto(QStringLiteral("SITUACAO")).trimmed();
    d.chave = c.texto(QStringLiteral("CHAVE")).trimmed();
    d.xml = c.texto(QStringLiteral("XML"));
    d.xmlCancelamento = c.texto(QStringLiteral("XML_CANCELAMENTO"));
    d.tribFed = c.moeda(QStringLiteral("TRIB_FED"));
    d.tribImp = c.moeda(QStringLiteral("TRIB_IMP"));
    d.tribEst = c.moeda(QStringLiteral("TRIB_EST"));
    d.tribMun = c.moeda(QStringLiteral("TRIB_MUN"));
    d.emailCliente = c.texto(QStringLiteral("EMAIL1")).trimmed();
    return d;
}

bool DocumentosNFCe::contaEmailCompleta(int empresa) {
    Consulta c(m_conexao, QStringLiteral("SELECT EMAILHOST, EMAILPORTA, EMAILUSER, EMAILSENHA FROM "
                                         "VENDAS_PARAMETROS WHERE EMPRESA = :E"));
    c.bind(QStringLiteral(":E"), empresa).executar();
    if (!c.proximo())
        return false;
    for (const char* campo : {"EMAILHOST", "EMAILPORTA", "EMAILUSER", "EMAILSENHA"})
        if (c.texto(QLatin1String(campo)).trimmed().isEmpty())
            return false;
    return true;
}

QString DocumentosNFCe::xmlDe(int codigo, int empresa) {
    Consulta c(m_conexao, QStringLiteral("SELECT XML FROM NFCE_MASTER WHERE CODIGO = :C AND FKEMPRESA = :E"));
    c.bind(QStringLiteral(":C"), codigo).bind(QStringLiteral(":E"), empresa).executar();
    return c.proximo() ? c.texto(QStringLiteral("XML")) : QString();
}

QList<CartaNFCe> DocumentosNFCe::cartas(int codigo, int empresa) {
    Consulta c(
        m_conexao,
        QStringLiteral("SELECT CC.SEQUENCIA, CC.DATA, CC.CORRECAO FROM NFCE_CARTA CC JOIN NFCE_MASTER VM "
                       "ON VM.CODIGO = CC.FK_NFCE WHERE CC.FK_NFCE = :C AND VM.FKEMPRESA = :E ORDER BY "
                       "CC.SEQUENCIA DESC"));
    c.bind(QStringLiteral(":C"), codigo).bind(QStringLiteral(":E"), empresa).executar();
    QList<CartaNFCe> r;
    while (c.proximo())
        r << CartaNFCe{c.valor(0).toInt(), c.valor(1).toDate(), c.texto(QStringLiteral("CORRECAO"))};
    return r;
}

namespace {

const QString kSuporteDoc = QStringLiteral("\r\nEntre em contato com o suporte técnico");

struct ItemXml {
    int produto = 0, item = 0;
    QString ncm, cfop, unidade, codBarra, descricao, cst, cstPis, cstCofins, preco;
    Currency qtd, valor, desconto, outros, baseIcms, aliqIcms, icms, basePis, aliqPis, pis, baseCof, aliqCof,
        cofins;
};

} // namespace

void DocumentosNFCe::AtualizaNFCe(int codigo, int empresa, const QString& xml) {
    if (xml.trimmed().isEmpty()) {
        GravaLog(QStringLiteral("Erro -295: Erro XML não encontrado"));
        throw Erro(QStringLiteral("Erro XML não encontrado") + kSuporteDoc);
    }
    try {
        Consulta m(m_conexao,
                   QStringLiteral("SELECT CODIGO FROM NFCE_MASTER WHERE CODIGO = :C AND FKEMPRESA = :E"));
        m.bind(QStringLiteral(":C"), codigo).bind(QStringLiteral(":E"), empresa).executar();
        if (!m.proximo())
            throw Erro(QStringLiteral("NFCe não encontrada!"));

        // Read and convert all of it first: a document that fails here changes nothing.
        fiscal::nfe::TOrtaNFe nfe;
        nfe.NotasFiscais().Clear();
        if (!nfe.NotasFiscais().LoadFromString(xml) || nfe.NotasFiscais().Count() != 1)
            throw Erro(QStringLiteral("XML da nota não pôde ser lido."));
        const fiscal::nfe::TNFe& n = nfe.NotasFiscais()[0].NFe();
        using namespace fiscal::OrtaDFe::Conversao;
        QList<ItemXml> itens;
        for (int k = 0; k < n.Det.Count(); ++k) {
            const fiscal::nfe::TDetCollectionItem& d = n.Det[k];
            ItemXml i;
            bool ok = false;
            i.produto = d.Prod.cProd.trimmed().toInt(&ok);
            if (!ok)
                throw Erro(QStringLiteral("'%1' não é um código de produto válido").arg(d.Prod.cProd));
            i.item = d.Prod.nItem;
            i.ncm = d.Prod.NCM;
            i.cfop = d.Prod.CFOP;
            i.unidade = d.Prod.uCom;
            i.codBarra = d.Prod.cEAN;
            i.descricao = d.Prod.xProd.left(100);
            i.preco = d.Prod.vUnCom.toString(2);
            i.qtd = d.Prod.qCom;
            i.valor = d.Prod.vProd;
            i.desconto = d.Prod.vDesc;
            i.outros = d.Prod.vOutro;
            const fiscal::nfe::TICMS& icms = d.Imposto.ICMS;
            i.cst = OrigToStr(icms.orig) + CSTICMSToStr(icms.CST);
            i.baseIcms = icms.vBC;
            i.aliqIcms = icms.pICMS;
            i.icms = icms.vICMS;
            i.cstPis = CSTPISToStr(d.Imposto.PIS.CST);
            i.basePis = d.Imposto.PIS.vBC;
            i.aliqPis = d.Imposto.PIS.pPIS;
            i.pis = d.Imposto.PIS.vPIS;
            i.cstCofins = CSTCOFINSToStr(d.Imposto.COFINS.CST);
            i.baseCof = d.Imposto.COFINS.vBC;
            i.aliqCof = d.Imposto.COFINS.pCOFINS;
            i.cofins = d.Imposto.COFINS.vCOFINS;
            itens << i;
        }
        const fiscal::nfe::TICMSTot& t = n.Total.ICMSTot;
        auto v = [](Currency c) { return QVariant(c.toString()); };

        Transacao tr(m_conexao);
        // The moment of issue as the document carries it (an NFC-e has no exit time).
        m_conexao.executar(
            QStringLiteral("UPDATE NFCE_MASTER SET DATA_EMISSAO = :D, DATA_SAIDA = :D2, HORA_EMISSAO = :H, "
                           "HORA_SAIDA = :H2, SERIE = :S, SUBTOTAL = :SUB, DESCONTO = :DESC, TOTAL = :TOT, "
                           "BASEICMS = :BC, TOTALICMS = :ICMS, TOTALICMSPIS = :PIS, TOTALICMSCOFINS = :COF, "
                           "XML = :X WHERE CODIGO = :C"),
            {{QStringLiteral(":D"), n.Ide.dEmi.date()},
             {QStringLiteral(":D2"), n.Ide.dEmi.date()},
             {QStringLiteral(":H"), n.Ide.dEmi.time()},
             {QStringLiteral(":H2"), n.Ide.dEmi.time()},
             {QStringLiteral(":S"), QString::number(n.Ide.serie)},
             {QStringLiteral(":SUB"), v(t.vProd)},
             {QStringLiteral(":DESC"), v(t.vDesc)},
             {QStringLiteral(":TOT"), v(t.vNF)},
             {QStringLiteral(":BC"), v(t.vBC)},
             {QStringLiteral(":ICMS"), v(t.vICMS)},
             {QStringLiteral(":PIS"), v(t.vPIS)},
             {QStringLiteral(":COF"), v(t.vCOFINS)},
             {QStringLiteral(":X"), xml},
             {QStringLiteral(":C"), codigo}});
        m_conexao.executar(QStringLiteral("DELETE FROM NFCE_DETALHE WHERE FKVENDA = :C"),
                           {{QStringLiteral(":C"), codigo}});
        for (const ItemXml& i : itens) {
            const qint64 chave =
                proximaChaveEmBloco(m_conexao, QStringLiteral("NFCE_DETALHE"), QStringLiteral("CODIGO"));
            m_conexao.executar(
                QStringLiteral(
                    "INSERT INTO NFCE_DETALHE (CODIGO, FKVENDA, ID_PRODUTO, ITEM, NCM, CFOP, PRECO, UNIDADE, "
                    "QTD, "
                    "VALOR_ITEM, COD_BARRA, DESCRICAO_PROD, VDESCONTO, OUTROS, CST, BASE_ICMS, ALIQ_ICMS, "
                    "VALOR_ICMS, CST_PIS, CST_COFINS, BASE_PIS_ICMS, ALIQ_PIS_ICMS, VALOR_PIS_ICMS, "
                    "BASE_COFINS_ICMS, ALIQ_COFINS_ICMS, VALOR_COFINS_ICMS) VALUES (:K, :C, :P, :I, :NCM, "
                    ":CFOP, :PR, :U, :Q, :VI, :EAN, :DP, :VD, :VO, :CST, :BC, :AL, :VIC, :CP, :CC, :BP, :AP, "
                    ":VP, :BF, :AF, :VF)"),
                {{QStringLiteral(":K"), chave},          {QStringLiteral(":C"), codigo},
                 {QStringLiteral(":P"), i.produto},      {QStringLiteral(":I"), i.item},
                 {QStringLiteral(":NCM"), i.ncm},        {QStringLiteral(":CFOP"), i.cfop},
                 {QStringLiteral(":PR"), i.preco},       {QStringLiteral(":U"), i.unidade},
                 {QStringLiteral(":Q"), v(i.qtd)},       {QStringLiteral(":VI"), v(i.valor)},
                 {QStringLiteral(":EAN"), i.codBarra},   {QStringLiteral(":DP"), i.descricao},
                 {QStringLiteral(":VD"), v(i.desconto)}, {QStringLiteral(":VO"), v(i.outros)},
                 {QStringLiteral(":CST"), i.cst},        {QStringLiteral(":BC"), v(i.baseIcms)},
                 {QStringLiteral(":AL"), v(i.aliqIcms)}, {QStringLiteral(":VIC"), v(i.icms)},
                 {QStringLiteral(":CP"), i.cstPis},      {QStringLiteral(":CC"), i.cstCofins},
                 {QStringLiteral(":BP"), v(i.basePis)},  {QStringLiteral(":AP"), v(i.aliqPis)},
                 {QStringLiteral(":VP"), v(i.pis)},      {QStringLiteral(":BF"), v(i.baseCof)},
                 {QStringLiteral(":AF"), v(i.aliqCof)},  {QStringLiteral(":VF"), v(i.cofins)}});
        }
        tr.commit();
    } catch (const std::exception& e) {
        GravaLog(QStringLiteral("Erro -198: ") + mensagemDe(e));
        throw Erro(QStringLiteral("Erro: ") + mensagemDe(e) + kSuporteDoc);
    }
}

QList<DivergenciaNFCe> DocumentosNFCe::divergentes(int empresa, const QDate& inicio, const QDate& fim) {
    Consulta c(
        m_conexao,
        QStringLiteral("SELECT VM.CODIGO, VM.NUMERO, VM.XML FROM NFCE_MASTER VM WHERE VM.FKEMPRESA = :E "
                       "AND VM.SITUACAO <> 'I' AND VM.DATA_EMISSAO BETWEEN :DATA1 AND :DATA2 AND "
                       "VM.TOTAL <> (SELECT SUM(VD.TOTAL) FROM NFCE_DETALHE VD WHERE VD.FKVENDA = "
                       "VM.CODIGO) ORDER BY VM.NUMERO"));
    c.bind(QStringLiteral(":E"), empresa)
        .bind(QStringLiteral(":DATA1"), inicio)
        .bind(QStringLiteral(":DATA2"), fim)
        .executar();
    QList<DivergenciaNFCe> r;
    while (c.proximo())
        r << DivergenciaNFCe{c.valor(0).toInt(), c.valor(1).toInt(), c.texto(QStringLiteral("XML"))};
    return r;
}

} // namespace ortaga::pos_fiscal
