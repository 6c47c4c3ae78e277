INSERT INTO Cash VALUES (0, '1/2/22', 'O''Brien', '1001', '601', '500.00', '', 'false', 'Bank', 'Rent', '0', '');
COMMIT;
