-- The letters to the declared parties of a range of companies and of party NIFs
-- (procedure SPLstCarta347Externo of the program's catalog).
-- Named parameters (the first seven in the order of the call):
--   empini, empfin   the company range (both ends included)
--   nifini, niffin   the party NIF range (text, both ends included)
--   ano, apli        the fiscal year and the application of the 347
--   texto            the free text of the letters (a blank when none)
--   usuario, admin   the user; admin 'S' when he may use every company, otherwise
--                    the companies barred to him in the application are left out
-- One row per declared party and key (marker rows 999999 and rows without a party
-- NIF get no letter), by company, party NIF, key and party code.
SELECT m.emp, m.cif AS Cif,
       TRIM(COALESCE(e.dir_ape1, '') || CASE WHEN COALESCE(e.dir_ape2, '') = '' THEN '' ELSE ' ' || e.dir_ape2 END
            || CASE WHEN COALESCE(e.dir_nom, '') = '' THEN '' ELSE ' ' || e.dir_nom END) AS NomEmp,
       TRIM(COALESCE(e.dir_sig, '') || ' ' || COALESCE(e.dir_dom, '') || ' ' || COALESCE(e.dir_num, '')) AS diremp,
       TRIM(COALESCE(e.dir_cpo, '') || ' ' || COALESCE(e.dir_pob, '')) AS pobemp,
       m.b347_nif AS b347_Nif,
       TRIM(COALESCE(m.b347_ape1, '') || CASE WHEN COALESCE(m.b347_ape2, '') = '' THEN '' ELSE ' ' || m.b347_ape2 END
            || CASE WHEN COALESCE(m.b347_nom, '') = '' THEN '' ELSE ' ' || m.b347_nom END) AS b347_Nom,
       TRIM(COALESCE(p.dir_sig, '') || ' ' || COALESCE(p.dir_dom, '') || ' ' || COALESCE(p.dir_num, '')) AS dirdec,
       TRIM(COALESCE(p.dir_cpo, '') || ' ' || COALESCE(p.dir_pob, '')) AS pobdec,
       COALESCE(p.dir_email, '') AS dir_email,
       m.b347_cla, m.b347_cod, m.b347_imp1t, m.b347_imp2t, m.b347_imp3t, m.b347_imp4t, m.b347_imp,
       m.b347_impinm1t, m.b347_impinm2t, m.b347_impinm3t, m.b347_impinm4t, m.b347_impinm,
       m.b347_impmet, m.b347_metejer, m.b347_impcritc, m.b347_caja,
       CAST(:texto AS VARCHAR(4000)) AS texto
FROM mod347 m
LEFT JOIN zavoruzadi.dircon e ON e.dir_nif = m.cif AND e.dir_ndir = m.ndir
LEFT JOIN zavoruzadi.dircon p ON p.dir_nif = m.b347_nif AND p.dir_prin = 'S'
WHERE m.ano = CAST(:ano AS INTEGER) AND m.apli = CAST(:apli AS VARCHAR(1))
  AND m.emp BETWEEN CAST(:empini AS INTEGER) AND CAST(:empfin AS INTEGER)
  AND m.b347_nif BETWEEN CAST(:nifini AS VARCHAR(15)) AND CAST(:niffin AS VARCHAR(15))
  AND COALESCE(m.b347_cod, 999999) <> 999999 AND COALESCE(m.b347_nif, '') <> ''
  AND (CAST(:admin AS VARCHAR(1)) = 'S'
       OR CAST(m.emp AS INTEGER) NOT IN (SELECT CAST(q.emp AS INTEGER) FROM qvinto.permisos q
                                         WHERE q.usu = CAST(:usuario AS VARCHAR(10)) AND q.apli = CAST(:apli AS VARCHAR(1))
                                           AND q.deneg = 1 AND q.emp IS NOT NULL))
ORDER BY m.emp, m.b347_nif, m.b347_cla, m.b347_cod
