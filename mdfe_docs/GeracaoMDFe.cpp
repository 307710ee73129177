/*
 * Fills the component's MDF-e model from data already gathered, without reading the database or
 * sending anything. preencherMDFe goes through the model section by section, and the small helpers
 * turn stored text and numbers into the forms it takes. The manifest type decides several parts
 * together: how documents are listed, whether insurance and contractor are written, and which
 * total is set. Errors are raised midway, so after one the model is partly filled and must be
 * discarded.
 */
#include "GeracaoMDFe.h"

#include "Erro.h"

#include <QMap>
#include <QRegularExpression>

namespace ortaga::mdfe {

using namespace fiscal;
using namespace fiscal::mdfe;

QString semPontuacao(const QString& texto) {
    // Works on a copy, because remove changes the string it is called on. For example
    // "12.345.678/0001-90" becomes "12345678000190".
    static const QRegularExpression sinais(QStringLiteral("[ (),\\-./]"));
    return QString(texto).remove(sinais);
}

namespace {

TTransportadorMDFe tipoTransportador(const QString& tipo) {
    static const QMap<QString, TTransportadorMDFe> tabela{
        {QStringLiteral("NENHUM"), TTransportadorMDFe::ttNenhum},
        {QStringLiteral("TAC"), TTransportadorMDFe::ttTAC},
        {QStringLiteral("ETC"), TTransportadorMDFe::ttETC},
        {QStringLiteral("CTC"), TTransportadorMDFe::ttCTC}};
    // The match is exact, capitals included; an empty or unknown type gives ttNenhum.
    return tabela.value(tipo, TTransportadorMDFe::ttNenhum);
}

template <typename E> E ordinal(int valor, int n) {
    // A stored number outside 0 to n-1 becomes 0 instead of an invalid enum value: with n = 7, 6
    // stays 6, while 7 and -1 give 0. The n passed must match the number of values in E.
    return E(valor >= 0 && valor < n ? valor : 0);
}

void proprietario(Tprop& prop, const Veiculo& v, const Transportadora& t) {
    // The registration belongs to the vehicle; name, tax numbers and state come from the carrier.
    // One carrier therefore gives several vehicles different RNTRC values.
    prop.RNTRC = v.rntc;
    prop.xNome = t.nome;
    prop.CNPJCPF = semPontuacao(t.cnpj);
    prop.IE = semPontuacao(t.ie);
    prop.UF = t.uf;
    prop.tpProp = TtpProp::tpOutros;
}

} // namespace

void preencherMDFe(TMDFe& mdfe, const DadosGeracao& d, const QDateTime& agora, int codigo) {
    const Manifesto& m = d.manifesto;
    const EmpresaMDFe& e = d.empresa;
    const bool cte = m.tipoMdfe == QLatin1String("CTE");

    TIde& ide = mdfe.Ide;
    ide.cUF = e.idUf;
    // An empty optional is not equal to 1, so a company without this setting gets the production
    // environment.
    ide.tpAmb = d.config.ambiente == 1 ? TOrtaTipoAmbiente::taHomologacao : TOrtaTipoAmbiente::taProducao;
    ide.tpEmit = m.tipoMdfe == QLatin1String("NFE") ? TTpEmitenteMDFe::teTranspCargaPropria
                                                    : TTpEmitenteMDFe::teTransportadora;
    ide.modelo = QStringLiteral("58");
    // The manifest's own series: the number was taken within it.
    ide.serie = m.serie;
    ide.nMDF = m.numero;
    ide.cMDF = codigo;
    ide.modal = TModalMDFe::moRodoviario;
    ide.dhEmi = agora;
    ide.tpEmis = TOrtaTipoEmissao::teNormal;
    ide.tpTransp = tipoTransportador(m.tipo);
    ide.procEmi = TOrtaProcessoEmissao::peAplicativoContribuinte;
    ide.verProc = QStringLiteral("1.0");
    ide.UFIni = m.ufInicio;
    ide.UFFim = m.ufFim;
    // The order of percurso is the order of the route in the model, so the list must arrive
    // sorted.
    for (const QString& uf : d.percurso)
        ide.infPercurso.New().UFPer = uf;
    TinfMunCarregaCollectionItem& carrega = ide.infMunCarrega.New();
    carrega.cMunCarrega = m.origem;
    carrega.xMunCarrega = d.nomeOrigem;

    Temit& emitente = mdfe.Emit;
    emitente.CNPJCPF = semPontuacao(e.cnpj);
    emitente.IE = e.ie;
    emitente.xNome = e.razao;
    emitente.xFant = e.fantasia;
    emitente.enderEmit.xLgr = e.endereco;
    emitente.enderEmit.nro = e.numero;
    emitente.enderEmit.xCpl = e.complemento;
    emitente.enderEmit.xBairro = e.bairro;
    emitente.enderEmit.cMun = e.idCidade;
    emitente.enderEmit.xMun = e.cidade;
    const QString cep = semPontuacao(e.cep);
    bool cepOk = false;
    // The model takes the CEP as a number: "01234-567" is stripped to "01234567" and stored as
    // 1234567. An empty CEP fails the conversion too, but is let through as 0; only text that is
    // present and not numeric raises.
    emitente.enderEmit.CEP = cep.toInt(&cepOk);
    if (!cepOk && !cep.isEmpty())
        throw Erro(QStringLiteral("CEP da empresa inválido: %1").arg(e.cep));
    emitente.enderEmit.UF = e.uf;
    emitente.enderEmit.fone = e.fone;

    if (!d.cavalo)
        throw Erro(QStringLiteral("Veículo não foi encontrado!"));
    const Veiculo& cavalo = *d.cavalo;
    mdfe.rodo.CIOT.clear();
    TveicTracao& tracao = mdfe.rodo.veicTracao;
    tracao.cInt = QStringLiteral("001");
    tracao.placa = cavalo.placa;
    tracao.UF = cavalo.uf;
    tracao.RENAVAM = cavalo.renavam;
    tracao.tara = cavalo.tara;
    tracao.capKG = cavalo.peso;
    tracao.capM3 = 0;
    tracao.tpRod = ordinal<TTipoRodado>(cavalo.tipo, 7);
    tracao.tpCar = ordinal<TTipoCarroceria>(cavalo.carroceria, 6);

    if (!d.motorista)
        throw Erro(QStringLiteral("Motorista não foi encontrado!"));
    TcondutorCollectionItem& condutor = tracao.condutor.New();
    condutor.xNome = d.motorista->nome;
    condutor.CPF = semPontuacao(d.motorista->cpf);

    // Owner data of the tractor is written only when the cargo is not the company's own; with "S"
    // the section stays empty.
    if (m.cargaPropria != QLatin1String("S"))
        proprietario(tracao.prop, cavalo, d.transportadora);

    // The tractor has the internal code "001", so trailers count on from 2, padded to three
    // digits: "002", "003".
    int n = 2;
    for (const Veiculo& r : d.reboques) {
        TveicReboqueCollectionItem& reboque = mdfe.rodo.veicReboque.New();
        reboque.cInt = QStringLiteral("%1").arg(n++, 3, 10, QLatin1Char('0'));
        reboque.placa = r.placa;
        reboque.RENAVAM = r.renavam;
        reboque.tara = r.tara;
        reboque.capKG = r.peso;
        reboque.capM3 = 0;
        reboque.tpCar = ordinal<TTipoCarroceria>(r.carroceria, 6);
        reboque.UF = r.uf;
        proprietario(reboque.prop, r, d.transportadora);
    }

    // Documents grouped by their recipient's city, the cities in the order their first document comes.
    QList<int> cidades;
    // Holds pointers to groups inside the model, so those items must stay in place while the loop
    // adds others.
    QMap<int, TinfMunDescargaCollectionItem*> grupos;
    for (const DocumentoCarregado& doc : d.documentos) {
        // City 0 is the default left when the recipient was not found or has no city; such a
        // document would belong to no unloading group.
        if (doc.cidade == 0)
            throw Erro(QStringLiteral("O documento %1 não tem destinatário com município!").arg(doc.chave));
        // The map creates a null entry for a new city, and the reference lets the new group be
        // stored in it. Documents for cities 10, 20 and 10 give two groups, the first holding two
        // documents.
        TinfMunDescargaCollectionItem*& grupo = grupos[doc.cidade];
        if (!grupo) {
            grupo = &mdfe.infDoc.infMunDescarga.New();
            grupo->cMunDescarga = doc.cidade;
            grupo->xMunDescarga = doc.nomeCidade;
            cidades << doc.cidade;
        }
        if (cte)
            grupo->infCTe.New().chCTe = doc.chave;
        else
            grupo->infNFe.New().chNFe = doc.chave;
    }

    if (cte) {
        // An insurer whose responsible party is neither of the two known texts takes the one
        // before it. "Tomador" followed by an empty text gives rsTomadorServico twice; an empty
        // text in first place gives rsEmitente.
        TRspSegMDFe anterior = TRspSegMDFe::rsEmitente;
        for (const SeguroCarga& s : d.seguros) {
            TSegCollectionItem& seg = mdfe.seg.New();
            if (s.seguradora.responsavel == QLatin1String("Emitente"))
                anterior = TRspSegMDFe::rsEmitente;
            else if (s.seguradora.responsavel == QLatin1String("Tomador"))
                anterior = TRspSegMDFe::rsTomadorServico;
            seg.respSeg = anterior;
            seg.xSeg = s.seguradora.nome;
            seg.CNPJCPF = semPontuacao(s.seguradora.cnpj);
            seg.CNPJ = seg.CNPJCPF;
            seg.nApol = s.seguradora.apolice;
            for (const QString& a : s.averbacoes)
                seg.aver.New().nAver = a;
        }
        mdfe.rodo.infANTT.infContratante.New().CNPJCPF = semPontuacao(m.cnpjResponsavel);
    }

    mdfe.prodPred.tpCarga = ordinal<TCarga>(m.tipoCarga, 12);
    mdfe.prodPred.xProd = m.produto;
    mdfe.prodPred.cEAN = m.codBarra;
    mdfe.prodPred.NCM = m.ncm;

    // Each recipient once; the XML takes digits only.
    QStringList autorizados;
    for (const DocumentoCarregado& doc : d.documentos) {
        // Punctuation is removed before comparing, so the same CNPJ stored once with and once
        // without it is listed once. Recipients without a CNPJ are left out.
        const QString cnpj = semPontuacao(doc.cnpjDestinatario);
        if (!cnpj.isEmpty() && !autorizados.contains(cnpj))
            autorizados << cnpj;
    }
    for (const QString& cnpj : autorizados)
        mdfe.autXML.New().CNPJCPF = cnpj;

    // The count comes from the manifest's row, not from the documents listed above, so the row
    // must be kept in step with them.
    if (cte)
        mdfe.tot.qCTe = m.qtdDocumentos;
    else
        mdfe.tot.qNFe = m.qtdDocumentos;
    mdfe.tot.vCarga = m.valorCarga;
    // The unit is stored as text: " 2 " gives 2, while empty or non-numeric text converts to 0 and
    // a number above 5 is turned into 0 by ordinal.
    mdfe.tot.cUnid = ordinal<TUnidMed>(m.unidadeCarga.trimmed().toInt(), 6);
    mdfe.tot.qCarga = m.qtdCarga;

    mdfe.infAdic.infCpl = m.infCpl;
    mdfe.infAdic.infAdFisco = m.infAdFisco;
}

} // namespace ortaga::mdfe
