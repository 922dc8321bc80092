-- The model-190 withholding certificates to print (procedure SPLstCerRet17 of the
-- program's catalog). Parameters, in the order of the call:
--   empini, empfin   the company range
--   apli, regimen    the application and the payroll regime ("G" for the others)
--   relista          'S': certificates already listed ("L") too; 'N': left out
--   modelo, ejercicio  the model ("190") and the fiscal year
--   desglose         'S': one certificate per employee code; 'N': the codes of
--                    one perceptor NIF of a company added into one certificate
-- Only marked certificates (marca 'X'). One row per printed line of a certificate
-- (cert): payer, signatory and perceptor, then the lines of the sections its marks
-- select (impcer work income, arrears and refunds; impcer2 keys G, H, I and K02;
-- impcer3 keys J, K01 and K03), amounts i1 to i5: money, withholding, in-kind
-- valuation, payment on account on it, payment passed on.
WITH c AS (
  SELECT r.*, CASE WHEN CAST(:desglose AS VARCHAR(1)) = 'S' THEN COALESCE(r.matri, '') ELSE '' END AS clavematri
  FROM cerret r
  WHERE r.emp BETWEEN CAST(:empini AS INTEGER) AND CAST(:empfin AS INTEGER)
    AND r.apli = CAST(:apli AS VARCHAR(1)) AND r.reg = CAST(:regimen AS VARCHAR(1))
    AND r.modelo = CAST(:modelo AS VARCHAR(3)) AND r.ano = CAST(:ejercicio AS INTEGER)
    AND r.marca = 'X'
    AND (CAST(:relista AS VARCHAR(1)) = 'S' OR COALESCE(r.list, '') <> 'L')
),
lineas AS (
SELECT emp, pernif, clavematri, 1 AS orden,
       'PAGADOR   NIF: ' || COALESCE(empnif, '') || '   ' || COALESCE(empnom, '') AS concepto,
       CAST(NULL AS DOUBLE PRECISION) AS i1, CAST(NULL AS DOUBLE PRECISION) AS i2, CAST(NULL AS DOUBLE PRECISION) AS i3, CAST(NULL AS DOUBLE PRECISION) AS i4, CAST(NULL AS DOUBLE PRECISION) AS i5, CAST(NULL AS DOUBLE PRECISION) AS pct
FROM c
UNION ALL
SELECT emp, pernif, clavematri, 2 AS orden,
       'Domicilio: ' || TRIM(COALESCE(empdir, '') || ' ' || COALESCE(empnum, '') || CASE WHEN COALESCE(empesc, '') <> '' THEN ' Esc. ' || empesc ELSE '' END || CASE WHEN COALESCE(emppis, '') <> '' THEN ' ' || emppis ELSE '' END || CASE WHEN COALESCE(emppue, '') <> '' THEN ' ' || emppue ELSE '' END) || '   ' || TRIM(COALESCE(empcpos, '') || ' ' || COALESCE(emppob, '')) || CASE WHEN COALESCE(emppro, '') <> '' THEN ' (' || emppro || ')' ELSE '' END || CASE WHEN COALESCE(emptel, '') <> '' THEN '   Tel. ' || emptel ELSE '' END AS concepto,
       CAST(NULL AS DOUBLE PRECISION) AS i1, CAST(NULL AS DOUBLE PRECISION) AS i2, CAST(NULL AS DOUBLE PRECISION) AS i3, CAST(NULL AS DOUBLE PRECISION) AS i4, CAST(NULL AS DOUBLE PRECISION) AS i5, CAST(NULL AS DOUBLE PRECISION) AS pct
FROM c
UNION ALL
SELECT emp, pernif, clavematri, 3 AS orden,
       'Firma: ' || COALESCE(resnom, '') || CASE WHEN COALESCE(car, '') <> '' THEN '   Cargo: ' || car ELSE '' END AS concepto,
       CAST(NULL AS DOUBLE PRECISION) AS i1, CAST(NULL AS DOUBLE PRECISION) AS i2, CAST(NULL AS DOUBLE PRECISION) AS i3, CAST(NULL AS DOUBLE PRECISION) AS i4, CAST(NULL AS DOUBLE PRECISION) AS i5, CAST(NULL AS DOUBLE PRECISION) AS pct
FROM c
UNION ALL
SELECT emp, pernif, clavematri, 4 AS orden,
       'PERCEPTOR   NIF: ' || COALESCE(pernif, '') || '   ' || COALESCE(pernom, '') AS concepto,
       CAST(NULL AS DOUBLE PRECISION) AS i1, CAST(NULL AS DOUBLE PRECISION) AS i2, CAST(NULL AS DOUBLE PRECISION) AS i3, CAST(NULL AS DOUBLE PRECISION) AS i4, CAST(NULL AS DOUBLE PRECISION) AS i5, CAST(NULL AS DOUBLE PRECISION) AS pct
FROM c
UNION ALL
SELECT emp, pernif, clavematri, 5 AS orden,
       'Domicilio: ' || TRIM(COALESCE(perdir, '') || ' ' || COALESCE(pernum, '') || CASE WHEN COALESCE(perpis, '') <> '' THEN ' ' || perpis ELSE '' END || CASE WHEN COALESCE(perpue, '') <> '' THEN ' ' || perpue ELSE '' END) || '   ' || TRIM(COALESCE(percpos, '') || ' ' || COALESCE(perpob, '')) || CASE WHEN COALESCE(perpro, '') <> '' THEN ' (' || perpro || ')' ELSE '' END AS concepto,
       CAST(NULL AS DOUBLE PRECISION) AS i1, CAST(NULL AS DOUBLE PRECISION) AS i2, CAST(NULL AS DOUBLE PRECISION) AS i3, CAST(NULL AS DOUBLE PRECISION) AS i4, CAST(NULL AS DOUBLE PRECISION) AS i5, CAST(NULL AS DOUBLE PRECISION) AS pct
FROM c
UNION ALL
SELECT emp, pernif, clavematri, 6 AS orden,
       'Código de empleado: ' || clavematri AS concepto,
       CAST(NULL AS DOUBLE PRECISION) AS i1, CAST(NULL AS DOUBLE PRECISION) AS i2, CAST(NULL AS DOUBLE PRECISION) AS i3, CAST(NULL AS DOUBLE PRECISION) AS i4, CAST(NULL AS DOUBLE PRECISION) AS i5, CAST(NULL AS DOUBLE PRECISION) AS pct
FROM c WHERE clavematri <> ''
UNION ALL
SELECT emp, pernif, clavematri, 10 AS orden,
       'RENDIMIENTOS DEL TRABAJO' AS concepto,
       CAST(NULL AS DOUBLE PRECISION) AS i1, CAST(NULL AS DOUBLE PRECISION) AS i2, CAST(NULL AS DOUBLE PRECISION) AS i3, CAST(NULL AS DOUBLE PRECISION) AS i4, CAST(NULL AS DOUBLE PRECISION) AS i5, CAST(NULL AS DOUBLE PRECISION) AS pct
FROM c WHERE impcer = 'T'
UNION ALL
SELECT emp, pernif, clavematri, 11 AS orden,
       'Rendimientos del trabajo (claves A a F y M)' AS concepto,
       COALESCE(retrib1, 0) AS i1, COALESCE(retenc1, 0) AS i2, COALESCE(retries1, 0) AS i3, COALESCE(retenes1, 0) AS i4, COALESCE(ingrep1, 0) AS i5, CAST(NULL AS DOUBLE PRECISION) AS pct
FROM c WHERE impcer = 'T'
UNION ALL
SELECT emp, pernif, clavematri, 12 AS orden,
       'Derivados de incapacidad laboral' AS concepto,
       COALESCE(retribilt_d, 0) AS i1, COALESCE(retencilt_d, 0) AS i2, COALESCE(retribilt, 0) AS i3, COALESCE(retencilt, 0) AS i4, COALESCE(ingrepilt, 0) AS i5, CAST(NULL AS DOUBLE PRECISION) AS pct
FROM c WHERE impcer = 'T'
UNION ALL
SELECT emp, pernif, clavematri, 13 AS orden,
       'Rentas exentas (clave L, subclave 01, y clave T)' AS concepto,
       COALESCE(retrib6, 0) AS i1, CAST(NULL AS DOUBLE PRECISION) AS i2, CAST(NULL AS DOUBLE PRECISION) AS i3, CAST(NULL AS DOUBLE PRECISION) AS i4, CAST(NULL AS DOUBLE PRECISION) AS i5, CAST(NULL AS DOUBLE PRECISION) AS pct
FROM c WHERE impcer = 'T'
UNION ALL
SELECT emp, pernif, clavematri, 14 AS orden,
       'Otras rentas exentas (clave L)' AS concepto,
       COALESCE(retrib7, 0) AS i1, CAST(NULL AS DOUBLE PRECISION) AS i2, CAST(NULL AS DOUBLE PRECISION) AS i3, CAST(NULL AS DOUBLE PRECISION) AS i4, CAST(NULL AS DOUBLE PRECISION) AS i5, CAST(NULL AS DOUBLE PRECISION) AS pct
FROM c WHERE impcer = 'T'
UNION ALL
SELECT emp, pernif, clavematri, 15 AS orden,
       'Reducciones' AS concepto,
       COALESCE(reducc, 0) AS i1, CAST(NULL AS DOUBLE PRECISION) AS i2, CAST(NULL AS DOUBLE PRECISION) AS i3, CAST(NULL AS DOUBLE PRECISION) AS i4, CAST(NULL AS DOUBLE PRECISION) AS i5, CAST(NULL AS DOUBLE PRECISION) AS pct
FROM c WHERE impcer = 'T'
UNION ALL
SELECT emp, pernif, clavematri, 16 AS orden,
       'Gastos deducibles' AS concepto,
       COALESCE(ssocia, 0) AS i1, CAST(NULL AS DOUBLE PRECISION) AS i2, CAST(NULL AS DOUBLE PRECISION) AS i3, CAST(NULL AS DOUBLE PRECISION) AS i4, CAST(NULL AS DOUBLE PRECISION) AS i5, CAST(NULL AS DOUBLE PRECISION) AS pct
FROM c WHERE impcer = 'T'
UNION ALL
SELECT emp, pernif, clavematri, 17 AS orden,
       'Contribuciones empresariales a planes de pensiones' AS concepto,
       COALESCE(pensio, 0) AS i1, CAST(NULL AS DOUBLE PRECISION) AS i2, CAST(NULL AS DOUBLE PRECISION) AS i3, CAST(NULL AS DOUBLE PRECISION) AS i4, CAST(NULL AS DOUBLE PRECISION) AS i5, CAST(NULL AS DOUBLE PRECISION) AS pct
FROM c WHERE impcer = 'T'
UNION ALL
SELECT emp, pernif, clavematri, 18 AS orden,
       'Contribuciones empresariales a seguros de dependencia' AS concepto,
       COALESCE(segdep, 0) AS i1, CAST(NULL AS DOUBLE PRECISION) AS i2, CAST(NULL AS DOUBLE PRECISION) AS i3, CAST(NULL AS DOUBLE PRECISION) AS i4, CAST(NULL AS DOUBLE PRECISION) AS i5, CAST(NULL AS DOUBLE PRECISION) AS pct
FROM c WHERE impcer = 'T'
UNION ALL
SELECT emp, pernif, clavematri, 23 AS orden,
       'Atrasos del ejercicio ' || CAST(atreje1 AS VARCHAR(4)) AS concepto,
       COALESCE(atrimp1, 0) AS i1, COALESCE(atrret1, 0) AS i2, CAST(NULL AS DOUBLE PRECISION) AS i3, CAST(NULL AS DOUBLE PRECISION) AS i4, CAST(NULL AS DOUBLE PRECISION) AS i5, CAST(NULL AS DOUBLE PRECISION) AS pct
FROM c WHERE impcer = 'T' AND COALESCE(atreje1, 0) <> 0
UNION ALL
SELECT emp, pernif, clavematri, 24 AS orden,
       'Atrasos del ejercicio ' || CAST(atreje1 AS VARCHAR(4)) || ': gastos deducibles' AS concepto,
       COALESCE(atrgas1, 0) AS i1, CAST(NULL AS DOUBLE PRECISION) AS i2, CAST(NULL AS DOUBLE PRECISION) AS i3, CAST(NULL AS DOUBLE PRECISION) AS i4, CAST(NULL AS DOUBLE PRECISION) AS i5, CAST(NULL AS DOUBLE PRECISION) AS pct
FROM c WHERE impcer = 'T' AND COALESCE(atreje1, 0) <> 0
UNION ALL
SELECT emp, pernif, clavematri, 25 AS orden,
       'Atrasos del ejercicio ' || CAST(atreje1 AS VARCHAR(4)) || ': reducciones' AS concepto,
       COALESCE(atrred1, 0) AS i1, CAST(NULL AS DOUBLE PRECISION) AS i2, CAST(NULL AS DOUBLE PRECISION) AS i3, CAST(NULL AS DOUBLE PRECISION) AS i4, CAST(NULL AS DOUBLE PRECISION) AS i5, CAST(NULL AS DOUBLE PRECISION) AS pct
FROM c WHERE impcer = 'T' AND COALESCE(atreje1, 0) <> 0
UNION ALL
SELECT emp, pernif, clavematri, 26 AS orden,
       'Atrasos del ejercicio ' || CAST(atreje2 AS VARCHAR(4)) AS concepto,
       COALESCE(atrimp2, 0) AS i1, COALESCE(atrret2, 0) AS i2, CAST(NULL AS DOUBLE PRECISION) AS i3, CAST(NULL AS DOUBLE PRECISION) AS i4, CAST(NULL AS DOUBLE PRECISION) AS i5, CAST(NULL AS DOUBLE PRECISION) AS pct
FROM c WHERE impcer = 'T' AND COALESCE(atreje2, 0) <> 0
UNION ALL
SELECT emp, pernif, clavematri, 27 AS orden,
       'Atrasos del ejercicio ' || CAST(atreje2 AS VARCHAR(4)) || ': gastos deducibles' AS concepto,
       COALESCE(atrgas2, 0) AS i1, CAST(NULL AS DOUBLE PRECISION) AS i2, CAST(NULL AS DOUBLE PRECISION) AS i3, CAST(NULL AS DOUBLE PRECISION) AS i4, CAST(NULL AS DOUBLE PRECISION) AS i5, CAST(NULL AS DOUBLE PRECISION) AS pct
FROM c WHERE impcer = 'T' AND COALESCE(atreje2, 0) <> 0
UNION ALL
SELECT emp, pernif, clavematri, 28 AS orden,
       'Atrasos del ejercicio ' || CAST(atreje2 AS VARCHAR(4)) || ': reducciones' AS concepto,
       COALESCE(atrred2, 0) AS i1, CAST(NULL AS DOUBLE PRECISION) AS i2, CAST(NULL AS DOUBLE PRECISION) AS i3, CAST(NULL AS DOUBLE PRECISION) AS i4, CAST(NULL AS DOUBLE PRECISION) AS i5, CAST(NULL AS DOUBLE PRECISION) AS pct
FROM c WHERE impcer = 'T' AND COALESCE(atreje2, 0) <> 0
UNION ALL
SELECT emp, pernif, clavematri, 29 AS orden,
       'Atrasos del ejercicio ' || CAST(atreje3 AS VARCHAR(4)) AS concepto,
       COALESCE(atrimp3, 0) AS i1, COALESCE(atrret3, 0) AS i2, CAST(NULL AS DOUBLE PRECISION) AS i3, CAST(NULL AS DOUBLE PRECISION) AS i4, CAST(NULL AS DOUBLE PRECISION) AS i5, CAST(NULL AS DOUBLE PRECISION) AS pct
FROM c WHERE impcer = 'T' AND COALESCE(atreje3, 0) <> 0
UNION ALL
SELECT emp, pernif, clavematri, 30 AS orden,
       'Atrasos del ejercicio ' || CAST(atreje3 AS VARCHAR(4)) || ': gastos deducibles' AS concepto,
       COALESCE(atrgas3, 0) AS i1, CAST(NULL AS DOUBLE PRECISION) AS i2, CAST(NULL AS DOUBLE PRECISION) AS i3, CAST(NULL AS DOUBLE PRECISION) AS i4, CAST(NULL AS DOUBLE PRECISION) AS i5, CAST(NULL AS DOUBLE PRECISION) AS pct
FROM c WHERE impcer = 'T' AND COALESCE(atreje3, 0) <> 0
UNION ALL
SELECT emp, pernif, clavematri, 31 AS orden,
       'Atrasos del ejercicio ' || CAST(atreje3 AS VARCHAR(4)) || ': reducciones' AS concepto,
       COALESCE(atrred3, 0) AS i1, CAST(NULL AS DOUBLE PRECISION) AS i2, CAST(NULL AS DOUBLE PRECISION) AS i3, CAST(NULL AS DOUBLE PRECISION) AS i4, CAST(NULL AS DOUBLE PRECISION) AS i5, CAST(NULL AS DOUBLE PRECISION) AS pct
FROM c WHERE impcer = 'T' AND COALESCE(atreje3, 0) <> 0
UNION ALL
SELECT emp, pernif, clavematri, 32 AS orden,
       'Atrasos del ejercicio ' || CAST(atreje4 AS VARCHAR(4)) AS concepto,
       COALESCE(atrimp4, 0) AS i1, COALESCE(atrret4, 0) AS i2, CAST(NULL AS DOUBLE PRECISION) AS i3, CAST(NULL AS DOUBLE PRECISION) AS i4, CAST(NULL AS DOUBLE PRECISION) AS i5, CAST(NULL AS DOUBLE PRECISION) AS pct
FROM c WHERE impcer = 'T' AND COALESCE(atreje4, 0) <> 0
UNION ALL
SELECT emp, pernif, clavematri, 33 AS orden,
       'Atrasos del ejercicio ' || CAST(atreje4 AS VARCHAR(4)) || ': gastos deducibles' AS concepto,
       COALESCE(atrgas4, 0) AS i1, CAST(NULL AS DOUBLE PRECISION) AS i2, CAST(NULL AS DOUBLE PRECISION) AS i3, CAST(NULL AS DOUBLE PRECISION) AS i4, CAST(NULL AS DOUBLE PRECISION) AS i5, CAST(NULL AS DOUBLE PRECISION) AS pct
FROM c WHERE impcer = 'T' AND COALESCE(atreje4, 0) <> 0
UNION ALL
SELECT emp, pernif, clavematri, 34 AS orden,
       'Atrasos del ejercicio ' || CAST(atreje4 AS VARCHAR(4)) || ': reducciones' AS concepto,
       COALESCE(atrred4, 0) AS i1, CAST(NULL AS DOUBLE PRECISION) AS i2, CAST(NULL AS DOUBLE PRECISION) AS i3, CAST(NULL AS DOUBLE PRECISION) AS i4, CAST(NULL AS DOUBLE PRECISION) AS i5, CAST(NULL AS DOUBLE PRECISION) AS pct
FROM c WHERE impcer = 'T' AND COALESCE(atreje4, 0) <> 0
UNION ALL
SELECT emp, pernif, clavematri, 42 AS orden,
       'Reintegros del ejercicio ' || CAST(reineje1 AS VARCHAR(4)) AS concepto,
       COALESCE(reinimp1, 0) AS i1, CAST(NULL AS DOUBLE PRECISION) AS i2, CAST(NULL AS DOUBLE PRECISION) AS i3, CAST(NULL AS DOUBLE PRECISION) AS i4, CAST(NULL AS DOUBLE PRECISION) AS i5, CAST(NULL AS DOUBLE PRECISION) AS pct
FROM c WHERE impcer = 'T' AND COALESCE(reineje1, 0) <> 0
UNION ALL
SELECT emp, pernif, clavematri, 43 AS orden,
       'Reintegros del ejercicio ' || CAST(reineje1 AS VARCHAR(4)) || ': reducciones' AS concepto,
       COALESCE(reinred1, 0) AS i1, CAST(NULL AS DOUBLE PRECISION) AS i2, CAST(NULL AS DOUBLE PRECISION) AS i3, CAST(NULL AS DOUBLE PRECISION) AS i4, CAST(NULL AS DOUBLE PRECISION) AS i5, CAST(NULL AS DOUBLE PRECISION) AS pct
FROM c WHERE impcer = 'T' AND COALESCE(reineje1, 0) <> 0
UNION ALL
SELECT emp, pernif, clavematri, 44 AS orden,
       'Reintegros del ejercicio ' || CAST(reineje2 AS VARCHAR(4)) AS concepto,
       COALESCE(reinimp2, 0) AS i1, CAST(NULL AS DOUBLE PRECISION) AS i2, CAST(NULL AS DOUBLE PRECISION) AS i3, CAST(NULL AS DOUBLE PRECISION) AS i4, CAST(NULL AS DOUBLE PRECISION) AS i5, CAST(NULL AS DOUBLE PRECISION) AS pct
FROM c WHERE impcer = 'T' AND COALESCE(reineje2, 0) <> 0
UNION ALL
SELECT emp, pernif, clavematri, 45 AS orden,
       'Reintegros del ejercicio ' || CAST(reineje2 AS VARCHAR(4)) || ': reducciones' AS concepto,
       COALESCE(reinred2, 0) AS i1, CAST(NULL AS DOUBLE PRECISION) AS i2, CAST(NULL AS DOUBLE PRECISION) AS i3, CAST(NULL AS DOUBLE PRECISION) AS i4, CAST(NULL AS DOUBLE PRECISION) AS i5, CAST(NULL AS DOUBLE PRECISION) AS pct
FROM c WHERE impcer = 'T' AND COALESCE(reineje2, 0) <> 0
UNION ALL
SELECT emp, pernif, clavematri, 46 AS orden,
       'Reintegros del ejercicio ' || CAST(reineje3 AS VARCHAR(4)) AS concepto,
       COALESCE(reinimp3, 0) AS i1, CAST(NULL AS DOUBLE PRECISION) AS i2, CAST(NULL AS DOUBLE PRECISION) AS i3, CAST(NULL AS DOUBLE PRECISION) AS i4, CAST(NULL AS DOUBLE PRECISION) AS i5, CAST(NULL AS DOUBLE PRECISION) AS pct
FROM c WHERE impcer = 'T' AND COALESCE(reineje3, 0) <> 0
UNION ALL
SELECT emp, pernif, clavematri, 47 AS orden,
       'Reintegros del ejercicio ' || CAST(reineje3 AS VARCHAR(4)) || ': reducciones' AS concepto,
       COALESCE(reinred3, 0) AS i1, CAST(NULL AS DOUBLE PRECISION) AS i2, CAST(NULL AS DOUBLE PRECISION) AS i3, CAST(NULL AS DOUBLE PRECISION) AS i4, CAST(NULL AS DOUBLE PRECISION) AS i5, CAST(NULL AS DOUBLE PRECISION) AS pct
FROM c WHERE impcer = 'T' AND COALESCE(reineje3, 0) <> 0
UNION ALL
SELECT emp, pernif, clavematri, 48 AS orden,
       'Reintegros del ejercicio ' || CAST(reineje4 AS VARCHAR(4)) AS concepto,
       COALESCE(reinimp4, 0) AS i1, CAST(NULL AS DOUBLE PRECISION) AS i2, CAST(NULL AS DOUBLE PRECISION) AS i3, CAST(NULL AS DOUBLE PRECISION) AS i4, CAST(NULL AS DOUBLE PRECISION) AS i5, CAST(NULL AS DOUBLE PRECISION) AS pct
FROM c WHERE impcer = 'T' AND COALESCE(reineje4, 0) <> 0
UNION ALL
SELECT emp, pernif, clavematri, 49 AS orden,
       'Reintegros del ejercicio ' || CAST(reineje4 AS VARCHAR(4)) || ': reducciones' AS concepto,
       COALESCE(reinred4, 0) AS i1, CAST(NULL AS DOUBLE PRECISION) AS i2, CAST(NULL AS DOUBLE PRECISION) AS i3, CAST(NULL AS DOUBLE PRECISION) AS i4, CAST(NULL AS DOUBLE PRECISION) AS i5, CAST(NULL AS DOUBLE PRECISION) AS pct
FROM c WHERE impcer = 'T' AND COALESCE(reineje4, 0) <> 0
UNION ALL
SELECT emp, pernif, clavematri, 60 AS orden,
       'ACTIVIDADES ECONÓMICAS Y OTRAS PERCEPCIONES' AS concepto,
       CAST(NULL AS DOUBLE PRECISION) AS i1, CAST(NULL AS DOUBLE PRECISION) AS i2, CAST(NULL AS DOUBLE PRECISION) AS i3, CAST(NULL AS DOUBLE PRECISION) AS i4, CAST(NULL AS DOUBLE PRECISION) AS i5, CAST(NULL AS DOUBLE PRECISION) AS pct
FROM c WHERE impcer2 = 'T'
UNION ALL
SELECT emp, pernif, clavematri, 61 AS orden,
       'Percepciones de la clave G' AS concepto,
       COALESCE(retrib2, 0) AS i1, COALESCE(retenc2, 0) AS i2, COALESCE(retries2, 0) AS i3, COALESCE(retenes2, 0) AS i4, COALESCE(ingrep2, 0) AS i5, CAST(NULL AS DOUBLE PRECISION) AS pct
FROM c WHERE impcer2 = 'T'
UNION ALL
SELECT emp, pernif, clavematri, 62 AS orden,
       'Percepciones de la clave H' AS concepto,
       COALESCE(retrib3, 0) AS i1, COALESCE(retenc3, 0) AS i2, COALESCE(retries3, 0) AS i3, COALESCE(retenes3, 0) AS i4, COALESCE(ingrep3, 0) AS i5, CAST(NULL AS DOUBLE PRECISION) AS pct
FROM c WHERE impcer2 = 'T'
UNION ALL
SELECT emp, pernif, clavematri, 63 AS orden,
       'Percepciones de la clave H, subclave 03' AS concepto,
       COALESCE(retrib14, 0) AS i1, COALESCE(retenc14, 0) AS i2, COALESCE(retries14, 0) AS i3, COALESCE(retenes14, 0) AS i4, COALESCE(ingrep14, 0) AS i5, CAST(NULL AS DOUBLE PRECISION) AS pct
FROM c WHERE impcer2 = 'T'
UNION ALL
SELECT emp, pernif, clavematri, 64 AS orden,
       'Percepciones de la clave H, subclave 04' AS concepto,
       COALESCE(retrib10, 0) AS i1, COALESCE(retenc10, 0) AS i2, COALESCE(retries10, 0) AS i3, COALESCE(retenes10, 0) AS i4, COALESCE(ingrep10, 0) AS i5, CAST(NULL AS DOUBLE PRECISION) AS pct
FROM c WHERE impcer2 = 'T'
UNION ALL
SELECT emp, pernif, clavematri, 65 AS orden,
       'Percepciones de la clave I' AS concepto,
       COALESCE(retrib4, 0) AS i1, COALESCE(retenc4, 0) AS i2, COALESCE(retries4, 0) AS i3, COALESCE(retenes4, 0) AS i4, COALESCE(ingrep4, 0) AS i5, CAST(NULL AS DOUBLE PRECISION) AS pct
FROM c WHERE impcer2 = 'T'
UNION ALL
SELECT emp, pernif, clavematri, 66 AS orden,
       'Percepciones de la clave K, subclave 02' AS concepto,
       COALESCE(retrib11, 0) AS i1, COALESCE(retenc11, 0) AS i2, COALESCE(retries11, 0) AS i3, COALESCE(retenes11, 0) AS i4, COALESCE(ingrep11, 0) AS i5, CAST(NULL AS DOUBLE PRECISION) AS pct
FROM c WHERE impcer2 = 'T'
UNION ALL
SELECT emp, pernif, clavematri, 80 AS orden,
       'PREMIOS, GANANCIAS Y CESIÓN DE DERECHOS' AS concepto,
       CAST(NULL AS DOUBLE PRECISION) AS i1, CAST(NULL AS DOUBLE PRECISION) AS i2, CAST(NULL AS DOUBLE PRECISION) AS i3, CAST(NULL AS DOUBLE PRECISION) AS i4, CAST(NULL AS DOUBLE PRECISION) AS i5, CAST(NULL AS DOUBLE PRECISION) AS pct
FROM c WHERE impcer3 = 'T'
UNION ALL
SELECT emp, pernif, clavematri, 81 AS orden,
       'Percepciones de la clave J' AS concepto,
       COALESCE(retrib9, 0) AS i1, CAST(NULL AS DOUBLE PRECISION) AS i2, COALESCE(retries9, 0) AS i3, COALESCE(retenes9, 0) AS i4, CAST(NULL AS DOUBLE PRECISION) AS i5, CAST(NULL AS DOUBLE PRECISION) AS pct
FROM c WHERE impcer3 = 'T'
UNION ALL
SELECT emp, pernif, clavematri, 82 AS orden,
       'Percepciones de la clave K, subclave 01' AS concepto,
       COALESCE(retrib8, 0) AS i1, COALESCE(retenc8, 0) AS i2, COALESCE(retries8, 0) AS i3, COALESCE(retenes8, 0) AS i4, COALESCE(ingrep8, 0) AS i5, CAST(NULL AS DOUBLE PRECISION) AS pct
FROM c WHERE impcer3 = 'T'
UNION ALL
SELECT emp, pernif, clavematri, 83 AS orden,
       'Percepciones de la clave K, subclave 03' AS concepto,
       COALESCE(retrib15, 0) AS i1, COALESCE(retenc15, 0) AS i2, COALESCE(retries15, 0) AS i3, COALESCE(retenes15, 0) AS i4, COALESCE(ingrep15, 0) AS i5, CAST(NULL AS DOUBLE PRECISION) AS pct
FROM c WHERE impcer3 = 'T'
)
SELECT CAST(emp AS VARCHAR(10)) || '|' || pernif || '|' || clavematri AS cert, emp, pernif, clavematri AS matri,
       MIN(orden) AS orden, concepto,
       SUM(i1) AS i1, SUM(i2) AS i2, SUM(i3) AS i3, SUM(i4) AS i4, SUM(i5) AS i5, pct
FROM lineas
GROUP BY emp, pernif, clavematri, concepto, pct
ORDER BY emp, pernif, clavematri, MIN(orden), concepto
